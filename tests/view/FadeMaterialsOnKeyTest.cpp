/*
 * Checks when the gizmo materials are shown, at alpha 0.8, or hidden, at alpha 0. The fixture
 * gives one fader two materials, and the tests reach it by the G key, by the toggle action and by
 * the application's state change. After an input they compare the fader's flag or the materials'
 * alpha, and the colour channels must stay as they were. Both event sources are global, so
 * subscribers are cleared around the tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "view/FadeMaterialsOnKey.h"

using namespace engine;
using Corvane::Designer::AppController;
using Corvane::Designer::FadeMaterialsOnKey;
using Corvane::Events::GameEditorEvents;

namespace {

class FadeMaterialsOnKeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        GameEditorEvents::ClearAll();
        line = std::make_shared<Material>("line");
        line->color = Color(0.1f, 0.4f, 0.9f, 1.0f);
        line->renderMode = Material::RenderMode::Transparent;
        point = std::make_shared<Material>("point");
        // Starts at alpha 0.3, and the line at 1, so finding 0.8 on both proves that the fader set
        // them itself.
        point->color = Color(0.9f, 0.5f, 0.1f, 0.3f);
        fader = GameObject::Create("Gizmos")->AddComponent<FadeMaterialsOnKey>();
        // The empty slot sits in the middle on purpose: the fader has to step over it and still
        // reach the point material.
        fader->gizmos = {line, nullptr, point};
        Application::Step(0.016f);
    }
    void TearDown() override {
        GameEditorEvents::ClearAll();
        Application::Reset();
    }
    // Press and release get a frame each, so that the next call counts as a new key press and not
    // as a key still held.
    static void PressG() {
        Input::InjectKey(KeyCode::G, true);
        Application::Step(0.016f);
        Input::InjectKey(KeyCode::G, false);
        Application::Step(0.016f);
    }
    void ExpectAlpha(float a) const {
        EXPECT_FLOAT_EQ(line->color.a, a);
        EXPECT_FLOAT_EQ(point->color.a, a);
        // The colour itself never changes.
        EXPECT_EQ(Color(line->color.r, line->color.g, line->color.b), Color(0.1f, 0.4f, 0.9f));
        EXPECT_EQ(Color(point->color.r, point->color.g, point->color.b), Color(0.9f, 0.5f, 0.1f));
    }

    std::shared_ptr<Material> line, point;
    FadeMaterialsOnKey* fader = nullptr;
};

TEST_F(FadeMaterialsOnKeyTest, StartShowsTheGizmosAndGTogglesThem) {
    ExpectAlpha(0.8f);
    EXPECT_TRUE(fader->areGizmosDisplayed);
    PressG();
    ExpectAlpha(0.0f);
    EXPECT_FALSE(fader->areGizmosDisplayed);
    PressG();
    ExpectAlpha(0.8f);
}

TEST_F(FadeMaterialsOnKeyTest, AGTypedIntoAFieldIsNoShortcut) {
    auto* events = GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    auto* field = ui::CreateUIObject("Name")->AddComponent<ui::InputField>();
    Application::Step(0.016f);
    events->SetSelectedGameObject(field->gameObject());
    field->ActivateInputField();
    ASSERT_TRUE(field->isFocused());
    // The field has the focus, so the key must leave the gizmos alone; once the field is
    // deactivated, the same key hides them.
    PressG();
    ExpectAlpha(0.8f);
    field->DeactivateInputField();
    PressG();
    ExpectAlpha(0.0f);
}

TEST_F(FadeMaterialsOnKeyTest, TheToggleActionFlipsAndDrawingAlwaysShows) {
    // The rows run in order on one fader, each starting from the state the row before left. The
    // gizmos begin shown, the first toggle hides them, and the next two rows must leave them
    // hidden before drawing shows them.
    struct Step {
        const char* name;
        void (*act)();
        bool shownAfter;
    } steps[] = {
        {"toggle action hides",
         [] {
             GameEditorEvents::OnRequestButtonAction.Invoke(GameEditorEvents::Action::ToggleGizmos,
                                                            true);
         },
         false},
        {"other actions are ignored",
         [] {
             GameEditorEvents::OnRequestButtonAction.Invoke(GameEditorEvents::Action::ShowGizmos,
                                                            true);
         },
         false},
        {"idle is ignored",
         [] { AppController::OnAppStateChange.Invoke(AppController::States::Idle); }, false},
        {"drawing shows",
         [] { AppController::OnAppStateChange.Invoke(AppController::States::Draw); }, true},
        {"drawing again keeps them shown",
         [] { AppController::OnAppStateChange.Invoke(AppController::States::Draw); }, true},
        {"toggle action flips whatever its flag",
         [] {
             GameEditorEvents::OnRequestButtonAction.Invoke(GameEditorEvents::Action::ToggleGizmos,
                                                            false);
         },
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(fader->areGizmosDisplayed, s.shownAfter);
        ExpectAlpha(s.shownAfter ? 0.8f : 0.0f);
    }
}

TEST_F(FadeMaterialsOnKeyTest, AGoneFaderNoLongerHearsTheEditor) {
    // Destroyed at once, without a frame in between, so the events below are raised when the fader
    // is already gone.
    DestroyImmediate(fader->gameObject());
    GameEditorEvents::OnRequestButtonAction.Invoke(GameEditorEvents::Action::ToggleGizmos, true);
    AppController::OnAppStateChange.Invoke(AppController::States::Draw);
    ExpectAlpha(0.8f);
    EXPECT_FALSE(GameEditorEvents::OnRequestButtonAction.HasSubscribers());
}

}  // namespace
