/*
 * Sets a material's alpha each frame from the distance between the object and the main camera.
 * Start prepares the material and looks up the camera, and Update repeats the lookup while there
 * is none.
 */
#include "view/MaterialAlphaFade.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "view/ViewManager.h"

namespace {

engine::Transform* MainCameraTransform() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->transform() : nullptr;
}

}  // namespace

float MaterialAlphaFade::AlphaAt(float distance, float fadeDistance, float fadeSpeed) {
    // Without a positive fade length the alpha jumps at fadeDistance, which also avoids dividing
    // by zero.
    if (fadeSpeed <= 0.0f) return distance >= fadeDistance ? 1.0f : 0.0f;
    // With fadeDistance 55 and fadeSpeed 5, a distance of 57 gives 2 / 5 = 0.4.
    return engine::Mathf::Clamp01((distance - fadeDistance) / fadeSpeed);
}

void MaterialAlphaFade::Start() {
    cameraTransform = MainCameraTransform();
    // An opaque material would ignore its alpha; a fading one looks the same while opaque.
    if (material && material->renderMode == engine::Material::RenderMode::Opaque)
        material->renderMode = engine::Material::RenderMode::Fade;
}

void MaterialAlphaFade::Update() {
    if (!material) return;
    if (!cameraTransform) cameraTransform = MainCameraTransform();
    if (!cameraTransform) return;
    const float d = engine::Distance(transform()->position(), cameraTransform->position());
    material->color.a = AlphaAt(d, fadeDistance, fadeSpeed);
}

void MaterialAlphaFade::OnDisable() {
    // The material outlives this component's updates and would otherwise keep its last alpha, for
    // other users as well.
    if (material) material->color.a = 1.0f;
}

void MaterialAlphaFade::OnDestroy() {
    Corvane::Designer::ViewManager* views = Corvane::Designer::ViewManager::instance.get();
    if (!views) return;
    std::erase_if(views->materialAlphaFades, [this](const engine::Ref<MaterialAlphaFade>& f) {
        return !f || f.get() == this;
    });
}
