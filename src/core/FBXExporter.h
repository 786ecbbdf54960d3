#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Corvane::Designer {

// Export hook of the export button: writes what `obj` and its children show as a glTF binary
// model, "<fileName>.glb", its objects named after the plan's items (ExportNaming), into the
// private Exports folder through the save system (so the name is checked, the write is atomic and
// failures reach the log and the alert), then offers to share the file. A null object or one that
// shows nothing writes no file.
class FBXExporter {
  public:
    // Whether the file was written.
    static bool ExportScene(const std::string& fileName, engine::GameObject* obj);
    // The "export" alert: where the model went, and "Share", which hands it to the platform's
    // share sheet through the save system, or "Close".
    static void OfferToShare(const std::string& fileName);
};

}  // namespace Corvane::Designer
