#include "core/FBXExporter.h"

#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/SaveSystem.h"
#include "engine/export/GltfWriter.h"
#include "engine/export/ModelCollector.h"

namespace Corvane::Designer {

void FBXExporter::ExportScene(const std::string& fileName, engine::GameObject* obj) {
    const engine::ExportModel model = engine::ModelCollector::Collect(obj);
    if (model.empty()) {
        RCLogger::LogWarning("ExportScene " + fileName + ": nothing to export",
                             RCLogger::LogCategory::FileSystem);
        return;
    }
    const std::vector<std::uint8_t> glb = engine::GltfWriter::Glb(model);
    SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
        .SaveFileItem(fileName + ".glb", RCSettings::EXT_EXPORT_FOLDER,
                      std::span<const std::uint8_t>(glb), nullptr);
}

}  // namespace Corvane::Designer
