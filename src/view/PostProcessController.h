#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "maths/FloatSpring.h"
#include "maths/Springs.h"

namespace engine {
class Light;
}

namespace Corvane::Designer {

// Fades the sun's shadows out when the touch camera turns to the top view, where they would lie
// on the plan as dark blocks, and back in when it turns to a perspective view.
class PostProcessController : public engine::Behaviour {
  public:
    engine::Ref<engine::Light> directionalLight;
    float defaultShadowStrength = 0.22f;
    Corvane::Maths::Springs shadowStrengthMove;
    Corvane::Maths::FloatSpring shadowStrengthSpring;
    float shadowStrengthTarget = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnBeforeSwitchPerspective(bool orthoMode);
};

}  // namespace Corvane::Designer
