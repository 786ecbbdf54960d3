#include "core/FBXExporter.h"

namespace Corvane::Designer {

// Nothing is exported yet; the model writer hooks in here.
void FBXExporter::ExportScene(const std::string& fileName, engine::GameObject* obj) {
    (void)fileName;
    (void)obj;
}

}  // namespace Corvane::Designer
