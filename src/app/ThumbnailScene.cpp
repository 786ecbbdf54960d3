/*
 * Sets up two objects, a sun without shadows and a generator told to regenerate; nothing is
 * rendered here.
 */
#include "app/ThumbnailScene.h"

#include "core/RCSettings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "ui/projects/ThumbnailGenerator.h"

namespace Tovrin {

void BuildGenerateThumbnailsScene() {
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Euler(50.0f, 150.0f, 0.0f));
    sun->AddComponent<engine::Light>(
        [](engine::Light& l) { l.shadows = engine::LightShadows::None; });
    engine::GameObject::Create("ThumbnailGenerator")
        ->AddComponent<Corvane::Designer::ThumbnailGenerator>([](auto& g) {
            g.regenerate = true;
            // The folder is the RCSettings constant behind a slash, so changing that constant also
            // moves the pictures.
            g.outputPath = "/" + Corvane::Designer::RCSettings::MODULE_THUMBNAIL_FOLDER;
        });
}

}  // namespace Tovrin
