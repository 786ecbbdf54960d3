/*
 * Eases one light's shadow strength between zero and a default as the camera switches between
 * orthographic and perspective. The switch event only sets a target; Update moves the light
 * towards it each frame through a spring whose state carries over between frames.
 */
#include "view/PostProcessController.h"

#include "engine/camera/CameraControllerRequests.h"
#include "engine/render/Light.h"

namespace Corvane::Designer {

using engine::CameraControllerRequests;

void PostProcessController::Awake() {
    CameraControllerRequests::OnPerspectiveSwitched.Add(
        this, &PostProcessController::OnBeforeSwitchPerspective);
}

void PostProcessController::OnDestroy() {
    CameraControllerRequests::OnPerspectiveSwitched.Remove(
        this, &PostProcessController::OnBeforeSwitchPerspective);
}

void PostProcessController::Start() {
    // Spring and target start equal, so the strength holds until the first switch.
    const float now = directionalLight ? directionalLight->shadowStrength : 0.0f;
    shadowStrengthTarget = shadowStrengthSpring.Value = now;
}

void PostProcessController::OnBeforeSwitchPerspective(bool orthoMode) {
    shadowStrengthTarget = orthoMode ? 0.0f : defaultShadowStrength;
}

void PostProcessController::Update() {
    if (!directionalLight) return;
    directionalLight->shadowStrength =
        shadowStrengthMove.Update(shadowStrengthSpring, shadowStrengthTarget);
}

}  // namespace Corvane::Designer
