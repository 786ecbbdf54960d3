#include "core/FBXExporter.h"

#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/SaveSystem.h"
#include "engine/export/GltfWriter.h"
#include "engine/export/ModelCollector.h"
#include "engine/platform/Share.h"

namespace Corvane::Designer {

void FBXExporter::ExportScene(const std::string& fileName, engine::GameObject* obj) {
    const engine::ExportModel model = engine::ModelCollector::Collect(obj);
    if (model.empty()) {
        RCLogger::LogWarning("ExportScene " + fileName + ": nothing to export",
                             RCLogger::LogCategory::FileSystem);
        return;
    }
    const std::vector<std::uint8_t> glb = engine::GltfWriter::Glb(model);
    const SaveSystem files = SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM);
    if (files.SaveFileItem(fileName + ".glb", RCSettings::EXT_EXPORT_FOLDER,
                           std::span<const std::uint8_t>(glb), nullptr))
        engine::Share::Offer(files.GetBasePath(RCSettings::EXT_EXPORT_FOLDER) + fileName + ".glb");
}

}  // namespace Corvane::Designer
