/*
 * Builds a small UI scene for a test and drives it with injected input, one frame at a time. Tests
 * place boxes and panels under a canvas, then use the mouse and keyboard helpers, each of which
 * injects into Input and steps the application before returning. A widget's reaction can therefore
 * be checked right after the call. Input, the screen size and the scene are global state, so setup
 * and teardown both reset the application.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A fresh application with an 800 x 600 screen, an event system and one canvas, and input
// helpers that go through Input and the frame loop as a user would.
class UiFixture : public ::testing::Test {
  public:
    static constexpr float kDt = 1.0f / 60.0f;

    // A test may call this again to start over, as the looping layout tests do. Both pointers are
    // then replaced, and widgets built before the call must not be used any more.
    void SetUp() override {
        engine::Application::Reset();
        engine::Input::SetScreenSize(800, 600);
        eventSystem =
            engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override { engine::Application::Reset(); }

    engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* go = engine::ui::CreateUIObject(name);
        return go->AddComponent<engine::ui::Canvas>(
            [&](engine::ui::Canvas& c) { c.sortingOrder = sortingOrder; });
    }

    // A widget whose lower-left corner is at (x, y) of its parent's lower-left corner.
    engine::GameObject* Box(const std::string& name, engine::Component* parent, float x, float y,
                            float w, float h) {
        auto* go = engine::ui::CreateUIObject(name, parent->transform());
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        // With both anchors on one point, sizeDelta is the size itself, not a difference from the
        // parent's size.
        rt->anchorMin = rt->anchorMax = rt->pivot = engine::Vector2(0.0f);
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return go;
    }
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y,
                            float w, float h) {
        return Box(name, parent->transform(), x, y, w, h);
    }
    // A box with an image, so that it catches pointers.
    engine::GameObject* Panel(const std::string& name, engine::Component* parent, float x, float y,
                              float w, float h) {
        auto* go = Box(name, parent, x, y, w, h);
        go->AddComponent<engine::ui::Image>();
        return go;
    }
    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, float x, float y,
                              float w, float h) {
        return Panel(name, parent->transform(), x, y, w, h);
    }

    static void Step(int frames = 1) { engine::Application::StepFrames(frames, kDt); }

    static void MoveMouse(engine::Vector2 p) {
        engine::Input::InjectMousePosition(p);
        Step();
    }
    // Each change of the button gets its own frame, so a press and the following release are not
    // merged into one.
    static void MouseButton(bool down) {
        engine::Input::InjectMouseButton(0, down);
        Step();
    }
    // Press at `at`, release at `releaseAt`.
    static void Click(engine::Vector2 at, engine::Vector2 releaseAt) {
        MoveMouse(at);
        MouseButton(true);
        // A click in place takes three frames; a different release point adds a fourth, with the
        // button held.
        if (releaseAt != at) MoveMouse(releaseAt);
        MouseButton(false);
    }
    static void Click(engine::Vector2 at) { Click(at, at); }
    // Press at `from`, move there in `steps` frames, release.
    static void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        MoveMouse(from);
        MouseButton(true);
        // Counting from 1 makes the last move land on `to`: from x = 0 to 100 in four steps the
        // pointer visits 25, 50, 75 and 100. With zero steps it is released at `from`.
        for (int i = 1; i <= steps; ++i)
            MoveMouse(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        MouseButton(false);
    }
    static void Type(const std::string& text) {
        engine::Input::InjectText(text);
        Step();
    }
    // Press and release are both injected before a frame runs, and two frames follow instead of
    // one.
    static void PressKey(engine::KeyCode key) {
        engine::Input::InjectKey(key, true);
        engine::Input::InjectKey(key, false);
        Step(2);
    }

    engine::ui::EventSystem* eventSystem = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};
