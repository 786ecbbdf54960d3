/*
 * Checks the editor's shortcut and pointer queries against injected keys, buttons and touches. A
 * probe component asks one query per frame and counts the frames in which it was true, which tells
 * a query that fires once from one that stays true while a key is held. Most cases are run with
 * the pointer over the plan and again over an interface panel, because many shortcuts must stay
 * silent there. The remaining tests ask directly whether the pointer is over the interface.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/RCInputs.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/CornerPanel.h"

using Corvane::Designer::RCInputs;
using engine::Application;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {

// Asks one query in every frame, as its users do.
class QueryProbe : public engine::Behaviour {
  public:
    std::function<bool()> query;
    int trueFrames = 0;
    void Update() override {
        // The fixture steps a frame before a query is set, and calling an empty `std::function`
        // would throw.
        if (query && query()) ++trueFrames;
    }
};

// An 800 x 600 screen with an interface panel over its bottom left 100 x 100 pixels.
class RCInputsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        Input::SetScreenSize(800, 600);
        support::MakeCornerPanel({100.0f, 100.0f});
        probe = GameObject::Create("Probe")->AddComponent<QueryProbe>();
        Step();
    }
    void TearDown() override { Application::Reset(); }
    static void Step(int frames = 1) { Application::StepFrames(frames, 0.02f); }
    // Key presses over `at`, held for three frames, with `modifier` held around it.
    int FramesTrue(std::function<bool()> query, KeyCode key, Vector2 at,
                   KeyCode modifier = KeyCode::None) {
        probe->query = std::move(query);
        // Reset together with the query, so one probe can serve many cases in the same test.
        probe->trueFrames = 0;
        Input::InjectMousePosition(at);
        // Gives the new pointer position a frame of its own before a key goes down.
        Step();
        // The modifier goes down one frame ahead of the key, so the chord is complete when the key
        // arrives.
        if (modifier != KeyCode::None) Input::InjectKey(modifier, true);
        Step();
        Input::InjectKey(key, true);
        Step(3);
        Input::InjectKey(key, false);
        if (modifier != KeyCode::None) Input::InjectKey(modifier, false);
        // Two more frames after the release would reveal a query that fires late or stays true.
        // With the key held for three frames, a press query returns 1 and a held one 3.
        Step(2);
        return probe->trueFrames;
    }
    QueryProbe* probe = nullptr;
};

const Vector2 kOverPlan{400.0f, 300.0f};
const Vector2 kOverPanel{50.0f, 50.0f};

TEST_F(RCInputsTest, ShortcutsFireOnceOffTheInterfaceAndNotOverIt) {
    struct Case {
        const char* name;
        std::function<bool()> query;
        KeyCode key;
        int offUi, overUi;
    };
    // The last two numbers are the expected true frames off and over the interface. Escape and Alt
    // work in both places, and the two entries that need control stay at 0 when their key is
    // pressed alone.
    const std::vector<Case> cases = {
        {"reset camera", RCInputs::ResetCamera, KeyCode::F, 1, 0},
        {"plan mode", RCInputs::ChangePlanMode, KeyCode::Space, 1, 0},
        {"gizmos", RCInputs::ToggleGizmo, KeyCode::G, 1, 0},
        {"roofs", RCInputs::ToggleRoof, KeyCode::R, 1, 0},
        {"exterior walls", RCInputs::ToggleExteriorWalls, KeyCode::E, 1, 0},
        {"escape", RCInputs::EscapePressed, KeyCode::Escape, 1, 1},
        {"alt is held", RCInputs::AltPressed, KeyCode::LeftAlt, 3, 3},
        {"save needs control", RCInputs::SavePressed, KeyCode::S, 0, 0},
        {"folder needs control", RCInputs::OpenSaveFolderPressed, KeyCode::D, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FramesTrue(c.query, c.key, kOverPlan), c.offUi);
        EXPECT_EQ(FramesTrue(c.query, c.key, kOverPanel), c.overUi);
    }
}

TEST_F(RCInputsTest, ControlChordsSaveAndOpenTheFolderOnce) {
    // Unlike the plain shortcuts, saving works over the interface too.
    EXPECT_EQ(FramesTrue(RCInputs::SavePressed, KeyCode::S, kOverPanel, KeyCode::LeftControl), 1);
    EXPECT_EQ(
        FramesTrue(RCInputs::OpenSaveFolderPressed, KeyCode::D, kOverPlan, KeyCode::RightControl),
        1);
    // Another modifier does not stand in for control.
    EXPECT_EQ(FramesTrue(RCInputs::SavePressed, KeyCode::S, kOverPlan, KeyCode::LeftShift), 0);
    // A rebound key is the one asked for.
    RCInputs::save = KeyCode::W;
    EXPECT_EQ(FramesTrue(RCInputs::SavePressed, KeyCode::S, kOverPlan, KeyCode::LeftControl), 0);
    EXPECT_EQ(FramesTrue(RCInputs::SavePressed, KeyCode::W, kOverPlan, KeyCode::LeftControl), 1);
    // The binding is static, so S is put back for later tests. A failed EXPECT does not leave the
    // test, so this line is still reached.
    RCInputs::save = KeyCode::S;
}

TEST_F(RCInputsTest, OverTheInterfaceFollowsThePointer) {
    Input::InjectMousePosition(kOverPanel);
    Step();
    EXPECT_TRUE(RCInputs::IsOverUI());
    Input::InjectMousePosition(kOverPlan);
    Step();
    EXPECT_FALSE(RCInputs::IsOverUI());
    // A finger is the pointer while it touches, wherever the mouse was left.
    for (Vector2 mouse : {kOverPanel, kOverPlan}) {
        // Mouse and finger are put in opposite places, so the answer tells which of them was used.
        // With the mouse over the plan the finger is on the panel, and the query must be true.
        Input::InjectMousePosition(mouse);
        Input::InjectTouch(0, engine::TouchPhase::Began,
                           mouse == kOverPanel ? kOverPlan : kOverPanel);
        Step();
        EXPECT_EQ(RCInputs::IsOverUI(), mouse == kOverPlan) << "finger down";
        Input::InjectTouch(0, engine::TouchPhase::Ended,
                           mouse == kOverPanel ? kOverPlan : kOverPanel);
        Step();
        // In the frame of the lift the finger still counts. The mouse takes over one frame later,
        // and the answer flips.
        EXPECT_EQ(RCInputs::IsOverUI(), mouse == kOverPlan) << "finger lifted";
        Step();
        EXPECT_EQ(RCInputs::IsOverUI(), mouse == kOverPanel) << "the mouse again";
    }
}

TEST_F(RCInputsTest, OverTheInterfaceIsAskedAgainWhenTheInterfaceChangesWithinAFrame) {
    Input::InjectMousePosition(kOverPanel);
    Step();
    ASSERT_TRUE(RCInputs::IsOverUI());
    // Removes the panel without stepping a frame. An answer remembered from the check above for
    // the rest of the frame would now be wrong.
    engine::DestroyImmediate(GameObject::Find("Panel"));
    EXPECT_FALSE(RCInputs::IsOverUI());
}

TEST_F(RCInputsTest, MouseButtonsReleaseAndOptionForOneFrame) {
    // Button 1 is held for three frames but may count just once. The total alone does not say
    // whether on the press or on the release.
    probe->query = RCInputs::OptionPress;
    probe->trueFrames = 0;
    Input::InjectMouseButton(1, true);
    Step(3);
    Input::InjectMouseButton(1, false);
    Step(2);
    EXPECT_EQ(probe->trueFrames, 1);

    probe->query = RCInputs::ReleaseDrag;
    probe->trueFrames = 0;
    Input::InjectMouseButton(0, true);
    Step(3);
    // Checked while the button is still down, so the one true frame counted below must come from
    // the release.
    EXPECT_EQ(probe->trueFrames, 0);
    Input::InjectMouseButton(0, false);
    Step(2);
    EXPECT_EQ(probe->trueFrames, 1);
}

}  // namespace
