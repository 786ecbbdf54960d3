/*
 * Gets a module's picture from the first source that yields one: built-in bytes, a PNG kept from
 * an earlier run, or a fresh render of the module's template. A source that is there but cannot be
 * decoded counts as absent, and the next one is tried. A fresh render is saved under the name that
 * the second step looks for, so later calls find it there.
 */
#include "app/ModuleThumbnails.h"

#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/SaveSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/Texture2D.h"
#include "ui/projects/ThumbnailGenerator.h"

namespace Tovrin {

using namespace Corvane::Designer;

namespace {

std::shared_ptr<engine::Texture2D> Decode(std::string_view bytes) {
    auto picture = std::make_shared<engine::Texture2D>();
    return picture->LoadImage(bytes) ? picture : nullptr;
}

}  // namespace

std::shared_ptr<engine::Texture2D> ModuleThumbnail(const std::string& prefab) {
    if (auto bytes = engine::Resources::LoadBytes(RCSettings::MODULE_THUMBNAIL_FOLDER + prefab))
        if (auto picture = Decode(*bytes)) return picture;
    const SaveSystem files(SaveSystem::Mode::FILE_SYSTEM);
    const std::string cached = "Module_" + prefab;
    if (files.Exists(cached, RCSettings::EXT_THUMBNAIL_FOLDER, ".png"))
        if (auto picture = files.LoadTextureItem(cached, RCSettings::EXT_THUMBNAIL_FOLDER, nullptr,
                                                 ".png", 100, 100))
            return picture;

    const engine::Template* t =
        engine::Resources::LoadTemplate(RCSettings::MODULES_FOLDER + prefab);
    if (!t || !*t) return nullptr;
    engine::GameObject* module = engine::Instantiate(*t);
    engine::ModelPreview::Settings settings;
    // The generator's background, so that rendered and built-in pictures look alike.
    settings.background = engine::Color(0.3f, 0.3f, 0.3f, 0.0f);
    settings.direction = ThumbnailGenerator::kModuleViewDirection;
    std::string failure;
    auto picture = engine::ModelPreview::Render(module, settings, &failure);
    // The copy was made just for the picture, so it goes before the result is tested and a failed
    // render leaves no module behind in the scene.
    engine::DestroyImmediate(module);
    if (!picture) {
        RCLogger::LogError("Module thumbnail " + prefab + ": " + failure,
                           RCLogger::LogCategory::Screenshot);
        return nullptr;
    }
    const std::vector<std::uint8_t> png = picture->EncodeToPNG();
    // The extension is part of the name here, while the lookup above passes it separately; both
    // have to give the same file name.
    files.SaveFileItem(cached + ".png", RCSettings::EXT_THUMBNAIL_FOLDER,
                       std::span<const std::uint8_t>(png), nullptr);
    return picture;
}

}  // namespace Tovrin
