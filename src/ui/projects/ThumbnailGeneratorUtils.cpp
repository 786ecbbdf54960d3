/*
 * Makes, finds, loads and copies the thumbnails of plans. Both public screenshot methods differ in
 * picture size alone and meet in TakeAndSave, which renders the target, encodes the picture and
 * writes it to the private folder. Lookups try that folder first and fall back on the embedded
 * pictures, so a private picture takes precedence over a built-in one with the same name.
 */
#include "ui/projects/ThumbnailGeneratorUtils.h"

#include "core/GameEditorEvents.h"
#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/SaveSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/Texture2D.h"

namespace Corvane::Designer::Utils {

namespace {
constexpr auto kCategory = RCLogger::LogCategory::Screenshot;
}

bool ThumbnailGeneratorUtils::TakeAndSaveScreenshot(engine::Transform* target,
                                                    const std::string& filaName, bool orthographic,
                                                    const engine::Vector3& direction) {
    return TakeAndSave(target, filaName, orthographic, direction, THUMBNAIL_SIZE);
}

bool ThumbnailGeneratorUtils::TakeAndSaveScreenshotInHireResolution(
    engine::Transform* target, const std::string& filaName, bool orthographic,
    const engine::Vector3& direction) {
    return TakeAndSave(target, filaName, orthographic, direction, HIGH_RESOLUTION_SIZE);
}

// Each step that fails ends the method, so the save is reached only with a picture that has been
// rendered and encoded.
bool ThumbnailGeneratorUtils::TakeAndSave(engine::Transform* target, const std::string& filaName,
                                          bool orthographic, const engine::Vector3& direction,
                                          int size) {
    engine::ModelPreview::Settings settings;
    settings.width = size;
    settings.height = size;
    settings.background = RCSettings::THUMBNAIL_BACKGROUND;
    settings.orthographic = orthographic;
    settings.direction = direction;
    // The two hooks belong together: listeners that change something for the picture on true
    // depend on the false afterwards to change it back.
    settings.beforeRender = [] { Events::GameEditorEvents::OnRenderForScreenshot.Invoke(true); };
    settings.afterRender = [] { Events::GameEditorEvents::OnRenderForScreenshot.Invoke(false); };

    // A null target is passed on as a null object instead of being dereferenced. When Render gives
    // no picture, the text it left in failure goes into the log.
    std::string failure;
    auto picture =
        engine::ModelPreview::Render(target ? target->gameObject() : nullptr, settings, &failure);
    if (!picture) {
        RCLogger::LogError("Thumbnail " + filaName + " not saved: " + failure, kCategory);
        return false;
    }
    std::vector<std::uint8_t> png = picture->EncodeToPNG();
    // Stopping here keeps a file without content from being saved under a name that Exists and
    // Load look up.
    if (png.empty()) {
        RCLogger::LogError("Thumbnail " + filaName + " not saved: the picture cannot be encoded",
                           kCategory);
        return false;
    }
    return SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
        .SaveFileItem(filaName, RCSettings::EXT_THUMBNAIL_FOLDER,
                      std::span<const std::uint8_t>(png), nullptr);
}

bool ThumbnailGeneratorUtils::Exists(const std::string& filaName) {
    RCLogger::Log("Thumb Exists:" + filaName, kCategory);
    // The same places in the same order as in Load. Private files are looked up with ".png" added,
    // while embedded ones are asked for by the bare name.
    if (SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
            .Exists(filaName, RCSettings::EXT_THUMBNAIL_FOLDER, ".png"))
        return true;
    return SaveSystem::Create(SaveSystem::Mode::RESOURCES)
        .Exists(filaName, RCSettings::EMBEDDED_THUMBNAIL_FOLDER, "");
}

std::shared_ptr<engine::Texture2D> ThumbnailGeneratorUtils::Load(const std::string& filaName) {
    RCLogger::Log("Thumb Load:" + filaName, kCategory);
    if (auto own = SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
                       .LoadTextureItem(filaName, RCSettings::EXT_THUMBNAIL_FOLDER, nullptr, ".png",
                                        100, 100))
        return own;
    return SaveSystem::Create(SaveSystem::Mode::RESOURCES)
        .LoadTextureItem(filaName, RCSettings::EMBEDDED_THUMBNAIL_FOLDER, nullptr, "", 100, 100);
}

// Source and copy are both in the private folder, so an embedded picture cannot be duplicated this
// way.
bool ThumbnailGeneratorUtils::Duplicate(const std::string& v1, const std::string& v2) {
    return SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
        .CopyFileItem(v1, v2, RCSettings::EXT_THUMBNAIL_FOLDER, nullptr, ".png");
}

}  // namespace Corvane::Designer::Utils
