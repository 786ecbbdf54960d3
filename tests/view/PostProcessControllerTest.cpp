/*
 * Follows a light's shadow strength while the camera switches between the top view and the 3D
 * view. The switch arrives through a static event, and the strength then changes over the
 * following frames, so each check runs the application for a while first.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraControllerRequests.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "view/PostProcessController.h"

using Corvane::Designer::PostProcessController;
using engine::CameraControllerRequests;

TEST(PostProcessControllerTest, ShadowsFadeOutInTheTopViewAndBackInTheThreeDView) {
    engine::Application::Reset();
    auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->shadowStrength = 0.6f;
    auto* post = sun->gameObject()->AddComponent<PostProcessController>(
        [&](PostProcessController& p) { p.directionalLight = sun; });
    engine::Application::RunFor(0.5f);
    EXPECT_NEAR(sun->shadowStrength, 0.6f, 1e-5f) << "starts where the light is";

    CameraControllerRequests::OnPerspectiveSwitched.Invoke(true);
    engine::Application::Step(1.0f / 60.0f);
    // One frame after the switch, more than half of the starting 0.6 must be left.
    EXPECT_GT(sun->shadowStrength, 0.3f) << "a fade, not a jump";
    engine::Application::RunFor(1.5f);
    EXPECT_NEAR(sun->shadowStrength, 0.0f, 1e-3f);

    CameraControllerRequests::OnPerspectiveSwitched.Invoke(false);
    engine::Application::RunFor(1.5f);
    EXPECT_NEAR(sun->shadowStrength, post->defaultShadowStrength, 1e-3f);

    engine::DestroyImmediate(sun->gameObject());
    // The event outlives the scene objects, so a subscription left behind would call into the
    // destroyed controller here.
    CameraControllerRequests::OnPerspectiveSwitched.Invoke(true);  // no one listens any more
    engine::Application::Reset();
}
