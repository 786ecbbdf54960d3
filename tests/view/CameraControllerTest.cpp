#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "view/CameraController.h"

using Corvane::Designer::Cameras::CameraController;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// The walker's turning object with its camera, on an 800 x 600 screen whose lower left quarter
// is covered by an interface panel (where the stick would be).
class CameraControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        Input::SetScreenSize(800, 600);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* panel = engine::ui::CreateUIObject("Stick", canvas->transform());
        auto* rt = panel->GetComponent<engine::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.0f);
        rt->sizeDelta = {400.0f, 300.0f};
        panel->AddComponent<engine::ui::Image>();
        engine::GameObject* walker = engine::GameObject::Create("Walker");
        engine::GameObject::Create("Camera", walker->transform());
        look = walker->AddComponent<CameraController>();
        Step();
    }
    void TearDown() override { engine::Application::Reset(); }
    static void Step() { engine::Application::Step(1.0f / 60.0f); }
    float Yaw() const { return look->transform()->localEulerAngles().y; }
    float Pitch() const {
        float x = look->transform()->GetChild(0)->localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }

    CameraController* look = nullptr;
};

}  // namespace

// Yaw on the object, pitch (up for a drag upwards) on its camera, by the sensitivity; the pitch
// stops at its limit.
TEST_F(CameraControllerTest, AFingerTurnsTheObjectAndTiltsItsCamera) {
    Input::InjectTouch(0, TouchPhase::Began, {600, 400});
    Step();
    Input::InjectTouch(0, TouchPhase::Moved, {610, 405});
    Step();
    EXPECT_NEAR(Yaw(), 20.0f, 1e-3f);
    EXPECT_NEAR(Pitch(), -10.0f, 1e-3f) << "a drag upwards looks up";
    Input::InjectTouch(0, TouchPhase::Moved, {610, 505});
    Step();
    EXPECT_NEAR(look->yRotation, 80.0f, 1e-4f);
    EXPECT_NEAR(Pitch(), -80.0f, 1e-3f);
    Input::InjectTouch(0, TouchPhase::Ended, {610, 505});
    Step();
}

// With one finger on the stick and one looking, only the looking finger turns; the first of two
// free fingers is the one that counts.
TEST_F(CameraControllerTest, OnlyTheFirstFingerOutsideTheInterfaceTurns) {
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    Step();
    Input::InjectTouch(0, TouchPhase::Moved, {150, 100});
    Input::InjectTouch(1, TouchPhase::Began, {600, 400});
    Step();
    EXPECT_EQ(look->xRotation, 0.0f) << "the finger on the stick";
    Input::InjectTouch(0, TouchPhase::Moved, {200, 100});
    Input::InjectTouch(1, TouchPhase::Moved, {605, 400});
    Input::InjectTouch(2, TouchPhase::Began, {700, 300});
    Step();
    Input::InjectTouch(1, TouchPhase::Moved, {605, 400});
    Input::InjectTouch(2, TouchPhase::Moved, {760, 300});
    Step();
    EXPECT_NEAR(look->xRotation, 10.0f, 1e-4f);
}

TEST_F(CameraControllerTest, TheMouseTurnsWhileItsButtonIsHeldUnlessItWentDownOnTheInterface) {
    Input::InjectMousePosition({600, 300});
    Input::InjectMouseButton(0, true);
    Step();
    Input::InjectMousePosition({590, 300});
    Step();
    EXPECT_NEAR(look->xRotation, -20.0f, 1e-4f);
    Input::InjectMouseButton(0, false);
    Step();
    Input::InjectMousePosition({100, 100});
    Input::InjectMouseButton(0, true);
    Step();
    Input::InjectMousePosition({300, 400});
    Step();
    EXPECT_NEAR(look->xRotation, -20.0f, 1e-4f) << "a press on the stick does not look";
}
