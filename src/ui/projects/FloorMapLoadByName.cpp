/*
 * Hands a project name to the FloorMapReader on the same object, at start if asked to or whenever
 * LoadFile is called.
 */
#include "ui/projects/FloorMapLoadByName.h"

#include "core/AppController.h"
#include "data/FloorMapReader.h"
#include "engine/core/GameObject.h"

void FloorMapLoadByName::Start() {
    if (buildAtStart && !fileName.empty()) LoadFile(fileName);
}

void FloorMapLoadByName::LoadFile(const std::string& name) {
    using Corvane::Designer::AppController;
    // A controller already in place is kept, and this step comes before the reader needs it.
    if (!AppController::Instance)
        if (auto* own = GetComponent<AppController>()) AppController::Instance = own;
    if (name.empty()) return;
    if (auto* reader = GetComponent<Corvane::Designer::FloorMapReader>())
        reader->ReplaceAndLoad(name, true);
}

void FloorMapLoadByName::Clear() {
    if (auto* reader = GetComponent<Corvane::Designer::FloorMapReader>()) reader->Clear();
}
