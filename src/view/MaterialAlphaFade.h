#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

// Fades a material with the distance between this object and the main camera: invisible nearer
// than `fadeDistance`, opaque from `fadeDistance + fadeSpeed` on. Components that share one
// material each set its alpha every frame, so the last to run decides.
class MaterialAlphaFade : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Material> material;
    float fadeDistance = 55.0f;
    // World units over which the fade runs.
    float fadeSpeed = 5.0f;
    engine::Ref<engine::Transform> cameraTransform;

    // The alpha at `distance`, from 0 to 1.
    static float AlphaAt(float distance, float fadeDistance, float fadeSpeed);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Leaves the view manager's list of faders.
    void OnDestroy() override;
};
