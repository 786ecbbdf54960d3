/*
 * Checks how a screen position becomes a stick value and a knob position. One test calls the drag
 * method directly with fixed points; the other goes through injected mouse input and the event
 * system, stepping a frame after each change. The value is measured from the middle of the stick
 * and limited to length 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "view/MyJoystick.h"

using engine::Input;
using engine::Vector2;
using Tovrin::MyJoystick;

namespace {

// A 200 x 200 stick whose lower left corner is at (100, 100) of an 800 x 600 screen.
class MyJoystickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        Input::SetScreenSize(800, 600);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* bg = engine::ui::CreateUIObject("Stick", canvas->transform());
        auto* rt = bg->GetComponent<engine::ui::RectTransform>();
        // Anchors and pivot at zero make anchoredPosition the lower left corner, which puts the
        // middle at (200, 200) with the edges 100 away.
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.0f);
        rt->anchoredPosition = {100.0f, 100.0f};
        rt->sizeDelta = {200.0f, 200.0f};
        bg->AddComponent<engine::ui::Image>();
        handle = engine::ui::CreateUIObject("Knob", bg->transform())
                     ->GetComponent<engine::ui::RectTransform>();
        stick = bg->AddComponent<MyJoystick>();
        Step();
    }
    void TearDown() override { engine::Application::Reset(); }
    static void Step() { engine::Application::Step(1.0f / 60.0f); }

    MyJoystick* stick = nullptr;
    engine::ui::RectTransform* handle = nullptr;
};

}  // namespace

TEST_F(MyJoystickTest, TheValueGoesFromMinusOneAtTheCornerToOneWithinTheRim) {
    struct Row {
        const char* name;
        Vector2 screen, value;
    };
    const float d = 0.70710678f;
    // The value is the offset from the middle divided by 100, shortened to length 1 when longer.
    // (150, 200) gives (-0.5, 0); (400, 400) gives (2, 2), which is cut to (0.707, 0.707).
    const Row rows[] = {
        {"middle", {200, 200}, {0, 0}},
        {"top edge", {200, 300}, {0, 1}},
        {"half way left", {150, 200}, {-0.5f, 0}},
        {"beyond the rim", {400, 400}, {d, d}},
        {"lower left corner", {100, 100}, {-d, -d}},
    };
    for (const Row& r : rows) {
        stick->DragAt(r.screen);
        EXPECT_NEAR(stick->Horizontal(), r.value.x, 1e-4f) << r.name;
        EXPECT_NEAR(stick->Vertical(), r.value.y, 1e-4f) << r.name;
        // The knob travels a third of the stick's size at full value: 200 / 3, about 66.7 units.
        EXPECT_NEAR(handle->anchoredPosition.x, r.value.x * 200.0f / 3.0f, 1e-3f) << r.name;
        EXPECT_NEAR(handle->anchoredPosition.y, r.value.y * 200.0f / 3.0f, 1e-3f) << r.name;
    }
}

TEST_F(MyJoystickTest, APressSetsTheValueAndLettingGoReturnsItToTheMiddle) {
    Input::InjectMousePosition({200, 280});
    Input::InjectMouseButton(0, true);
    Step();
    // The press is 80 above the middle, and 80 / 100 = 0.8; no drag is needed to set it.
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-4f);
    Step();
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-4f) << "held still, the value stays";
    Input::InjectMouseButton(0, false);
    Step();
    EXPECT_EQ(stick->inputVector, Vector2(0.0f));
    EXPECT_EQ(handle->anchoredPosition, Vector2(0.0f));
}
