#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Corvane::Designer {

// Export hook of the export button: writes what `obj` and its children show as a glTF binary
// model, "<fileName>.glb", into the private Exports folder through the save system (so the name
// is checked, the write is atomic and failures reach the log and the alert). A null object or
// one that shows nothing writes no file.
class FBXExporter {
  public:
    static void ExportScene(const std::string& fileName, engine::GameObject* obj);
};

}  // namespace Corvane::Designer
