#include <gtest/gtest.h>

#include <vector>

#include "core/GameEditorEvents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "view/CameraNoFog.h"

using Corvane::Designer::CameraNoFog;
using Corvane::Events::GameEditorEvents;

// The screenshot hook is raised around the camera's drawing whether or not the component is
// enabled; the fog goes off only while an enabled one draws.
TEST(CameraNoFogTest, FogIsOffWhileItsCameraDrawsAndTheHookAlwaysFires) {
    engine::Application::Reset();
    GameEditorEvents::ClearAll();
    std::vector<bool> hook;
    GameEditorEvents::OnRenderForScreenshot.Add([&](bool on) { hook.push_back(on); });
    auto* cam = engine::GameObject::Create("Thumbnails")->AddComponent<engine::Camera>();
    auto* noFog = cam->gameObject()->AddComponent<CameraNoFog>();
    engine::RenderSettings::fog = true;

    cam->onPreRender.Invoke();
    EXPECT_FALSE(engine::RenderSettings::fog);
    cam->onPostRender.Invoke();
    EXPECT_TRUE(engine::RenderSettings::fog);

    noFog->SetEnabled(false);
    cam->onPreRender.Invoke();
    EXPECT_TRUE(engine::RenderSettings::fog);
    cam->onPostRender.Invoke();
    EXPECT_EQ(hook, (std::vector<bool>{true, false, true, false}));

    engine::Application::Reset();
    GameEditorEvents::ClearAll();
    engine::RenderSettings::fog = true;
}
