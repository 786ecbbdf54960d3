#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Corvane::Designer {

// Export hook of the export button.
class FBXExporter {
  public:
    static void ExportScene(const std::string& fileName, engine::GameObject* obj);
};

}  // namespace Corvane::Designer
