/*
 * Supplies what readers share: four operations that throw until a derived class provides them, and
 * CreateFloorContainer, which returns a FloorController at a given height and records its object
 * in floorContainers.
 */
#include "data/BaseReader.h"

#include <stdexcept>

#include "building/FloorController.h"
#include "engine/platform/Resources.h"

namespace Corvane::Designer {

namespace {
const char* const kFloorContainerTemplate = "Room/FloorController_Prefab";
const char* const kFloorContainerName = "FloorContainer";
}  // namespace

// Always throws, which is why the callers below that have a return type need no return statement.
void BaseReader::NotImplemented(const char* operation) {
    throw std::logic_error(std::string(operation) +
                           " is not implemented: the reader or serializer class must provide it");
}

std::any BaseReader::DeserializeToScene(const std::string&) {
    NotImplemented("BaseReader::DeserializeToScene");
}

std::string BaseReader::GetFolderName() const {
    NotImplemented("BaseReader::GetFolderName");
}

void BaseReader::ReplaceAndLoad(const std::string&, bool) {
    NotImplemented("BaseReader::ReplaceAndLoad");
}

void BaseReader::Unload() {
    NotImplemented("BaseReader::Unload");
}

// Tries three sources in turn: a copy of the template, an object in the scene with the container's
// name, and a new object. A found object stays under its present parent; the other two are placed
// under this reader.
FloorController* BaseReader::CreateFloorContainer(float yPos) {
    engine::GameObject* go = nullptr;
    if (const engine::Template* t = engine::Resources::LoadTemplate(kFloorContainerTemplate);
        t && *t) {
        go = engine::Instantiate(*t, engine::Vector3(0.0f), engine::QuatIdentity(), transform());
        if (go) go->name = kFloorContainerName;
    }
    if (!go) go = engine::GameObject::Find(kFloorContainerName);
    // A scene without either still gets a container, so that a floor never lands nowhere.
    if (!go) go = engine::GameObject::Create(kFloorContainerName, transform());
    go->transform()->localPosition = {0.0f, yPos, 0.0f};
    floorContainers.emplace_back(go);
    // A copied or found object may already carry a controller, so one is added only when it is
    // missing.
    FloorController* floor = go->GetComponent<FloorController>();
    return floor ? floor : go->AddComponent<FloorController>();
}

}  // namespace Corvane::Designer
