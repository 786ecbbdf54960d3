#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/GameEditorEvents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A fresh app with an 800 x 600 screen, an event system and a canvas, driven frame by frame and
// by injected mouse input, as a user would.
class UiTest : public ::testing::Test {
  public:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::Application::Reset();
        Corvane::Events::GameEditorEvents::ClearAll();
        engine::Input::SetScreenSize(800, 600);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = engine::ui::CreateUIObject("Canvas")->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        engine::Application::Reset();
        Corvane::Events::GameEditorEvents::ClearAll();
    }

    // A widget centred at `center` of its parent's centre, in interface units.
    static engine::GameObject* Widget(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return go;
    }
    // A widget with an image and a button.
    static engine::GameObject* ButtonWidget(const std::string& name, engine::Transform* parent,
                                            engine::Vector2 center,
                                            engine::Vector2 size = {80.0f, 40.0f}) {
        engine::GameObject* go = Widget(name, parent, center, size);
        go->AddComponent<engine::ui::Image>();
        go->AddComponent<engine::ui::Button>();
        return go;
    }
    engine::Transform* root() const { return canvas->transform(); }

    static void Step(int frames = 1) { engine::Application::StepFrames(frames, kDt); }
    static void RunFor(float seconds) { engine::Application::RunFor(seconds, kDt); }

    static engine::Vector2 CenterOnScreen(const engine::GameObject* go) {
        return go->GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
    }
    static void MoveMouse(engine::Vector2 p) {
        engine::Input::InjectMousePosition(p);
        Step();
    }
    // A press and release at the centre of `go`, each in its own frame.
    static void Click(const engine::GameObject* go) {
        MoveMouse(CenterOnScreen(go));
        engine::Input::InjectMouseButton(0, true);
        Step();
        engine::Input::InjectMouseButton(0, false);
        Step();
    }

    engine::ui::Canvas* canvas = nullptr;
};
