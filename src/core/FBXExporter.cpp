/*
 * Turns an object tree into a .glb file in stages: collect the model, encode it, save it, then
 * offer it to the user. An empty model or a failed save returns false before any share offer or
 * export alert is made.
 */
#include "core/FBXExporter.h"

#include "core/ExportNaming.h"
#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/SaveSystem.h"
#include "engine/export/GltfWriter.h"
#include "engine/export/ModelCollector.h"
#include "engine/platform/Share.h"
#include "ui/projects/AlertPopup.h"

namespace Corvane::Designer {

bool FBXExporter::ExportScene(const std::string& fileName, engine::GameObject* obj) {
    engine::ExportModel model;
    {
        // The block limits the renaming to the collecting, so the scene has its own names back
        // before the model is encoded, saved and announced.
        const ExportNaming names(obj);
        model = engine::ModelCollector::Collect(obj);
    }
    if (model.empty()) {
        RCLogger::LogWarning("ExportScene " + fileName + ": nothing to export",
                             RCLogger::LogCategory::FileSystem);
        return false;
    }
    const std::vector<std::uint8_t> glb = engine::GltfWriter::Glb(model);
    const SaveSystem files = SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM);
    if (!files.SaveFileItem(fileName + ".glb", RCSettings::EXT_EXPORT_FOLDER,
                            std::span<const std::uint8_t>(glb), nullptr))
        return false;
    engine::Share::Offer(files.GetBasePath(RCSettings::EXT_EXPORT_FOLDER) + fileName + ".glb");
    OfferToShare(fileName);
    return true;
}

void FBXExporter::OfferToShare(const std::string& fileName) {
    const std::string title = "Model exported";
    const std::string text = fileName + ".glb is in the Exports folder.";
    AlertPopup* popup = AlertPopup::ShowAlert("export", title, text, true, "Close");
    if (!popup) return;
    popup->InitTextValues(title, text, true, "Close", "Share");
    // The name is captured by value because the click comes after this function has returned, when
    // the caller's string may be gone.
    popup->OnClickOKEvent.Add([fileName] {
        SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
            .ShareThisFile(fileName, RCSettings::EXT_EXPORT_FOLDER, nullptr, ".glb");
    });
}

}  // namespace Corvane::Designer
