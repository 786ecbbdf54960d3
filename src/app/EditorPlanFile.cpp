/*
 * Loads a plan file into the editor's scene through the serializer and writes the scene back to
 * the same path. When Open cannot give the file's own plan it still loads an empty one, and its
 * return value tells the two apart. Only Save writes to disk, and it reports success and failure
 * alike through OnSaved. Without a serializer both return false before touching the scene, the
 * disk or the event.
 */
#include "app/EditorPlanFile.h"

#include <exception>
#include <filesystem>

#include "app/InputFile.h"
#include "core/GameEditorEvents.h"
#include "core/RCLogger.h"
#include "data/FloorMapSerializer.h"
#include "engine/platform/AtomicFile.h"
#include "ui/projects/AlertPopup.h"

namespace Tovrin {

using Corvane::Designer::AlertPopup;
using Corvane::Designer::RCLogger;
using Events = Corvane::Events::GameEditorEvents;

namespace {
constexpr auto kCategory = RCLogger::LogCategory::FileSystem;

void CannotOpen(const std::string& planName, const std::string& why) {
    RCLogger::LogError("[EditorPlanFile] " + planName + ": " + why, kCategory);
    AlertPopup::ShowAlert("error", "Error",
                          "The plan '" + planName + "' cannot be opened: " + why +
                              ". An empty plan is open instead; the file stays as it is "
                              "unless you save.");
}
}  // namespace

void EditorPlanFile::OpenEmpty() {
    serializer->DeserializeToScene(serializer->SerializeEmpty(planName));
}

bool EditorPlanFile::Open() {
    if (!serializer) return false;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing and goes on to the read instead of passing for a new plan.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        RCLogger::Log("[EditorPlanFile] New plan " + path, kCategory);
        OpenEmpty();
        return false;
    }
    std::string why;
    const auto text = ReadInputFile(path, kPlanFileLimit, why);
    if (!text) {
        CannotOpen(planName, why);
        OpenEmpty();
        return false;
    }
    try {
        serializer->DeserializeToScene(*text);
    } catch (const std::exception& e) {
        CannotOpen(planName, e.what());
        OpenEmpty();
        return false;
    }
    // Reached only with the file's own plan loaded; the paths that end in an empty plan return
    // before this event.
    Events::OnFileLoaded.Invoke(Events::FileType::FloorMapFile);
    return true;
}

bool EditorPlanFile::Save() {
    if (!serializer) return false;
    const std::string text = serializer->SerializeScene();
    // Write hands back the failure's text, or nothing when the file was written.
    if (auto failure = engine::AtomicFile::Write(path, text)) {
        RCLogger::LogError("[EditorPlanFile] Saving " + path + ": " + *failure, kCategory);
        AlertPopup::ShowAlert("savefailed", "Not saved",
                              "The plan could not be saved to '" + path + "': " + *failure +
                                  ". The file on disk is unchanged.");
        OnSaved.Invoke(false);
        return false;
    }
    RCLogger::Log("[EditorPlanFile] Saved " + path, kCategory);
    OnSaved.Invoke(true);
    return true;
}

}  // namespace Tovrin
