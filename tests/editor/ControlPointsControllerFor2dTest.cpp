/*
 * Exercises drawing with fingers on the floor plan: taps that add or select points, drags that
 * move the selected one, and touches that must have no effect. Each helper injects one touch phase
 * and runs a frame, so the finger tracker and the controller see a gesture spread over frames as
 * on a device. Which action a lift triggers depends on state left by earlier touches, namely the
 * selected point, the number of fingers, the camera mode and the draw mode. An EventProbe counts
 * the change events and draw mode requests that result.
 */
#include <gtest/gtest.h>

#include "EditorTestScene.h"
#include "editor/ControlPointsControllerFor2d.h"
#include "editor/RCInputsFor2d.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/MyManager.h"

using namespace editortest;
using engine::TouchPhase;
using Tovrin::ControlPointsControllerFor2d;
using Tovrin::MyManager;
using Tovrin::RCInputsFor2d;

namespace {

// The floor-plan screen: finger tracking first (it must read the fingers before the drawing
// controllers do), the editor manager with its delete button, and one touch room controller.
class ControlPointsControllerFor2dTest : public EditorScene {
  protected:
    // The base scene's own room is disabled and its ghost hidden, so that it does not answer the
    // same touches as the controller under test.
    void SetUp() override {
        EditorScene::SetUp();
        room->SetEnabled(false);
        room->HideGhost();
        GameObject::Create("Inputs")->AddComponent<RCInputsFor2d>();
        deleteButton = engine::ui::CreateUIObject("Delete")->AddComponent<engine::ui::Button>();
        deleteButton->gameObject()->SetActive(false);
        manager = GameObject::Create("Manager")->AddComponent<MyManager>(
            [&](MyManager& m) { m.deleteButton = deleteButton; });
        GameObject* go = GameObject::Create("TouchRoom");
        go->AddComponent<engine::LineRenderer>();
        // With one entry in randomColors the pick is predictable, which lets a test compare exact
        // colours.
        touch = go->AddComponent<ControlPointsControllerFor2d>([](ControlPointsControllerFor2d& c) {
            c.prefabPoint = Tovrin::ControlPointTemplate();
            c.randomColors = {engine::Color(0.75f, 0.5f, 0.25f, 1.0f)};
            c.darkness = 0.25f;
            c.snapToGrid = true;
            c.drawPath = true;
        });
        Step();
    }

    // Press and lift need a frame each; injected together, the press might never be seen as a
    // separate phase.
    void Tap(float x, float z) {
        Input::InjectTouch(0, TouchPhase::Began, Screen(x, z));
        Step();
        Input::InjectTouch(0, TouchPhase::Ended, Screen(x, z));
        Step();
    }
    // FingerDown, FingerTo and FingerUp drive the same finger 0 and are to be called in that order
    // to form one drag.
    void FingerDown(float x, float z) {
        Input::InjectTouch(0, TouchPhase::Began, Screen(x, z));
        Step();
    }
    void FingerTo(float x, float z) {
        Input::InjectTouch(0, TouchPhase::Moved, Screen(x, z));
        Step();
    }
    void FingerUp(float x, float z) {
        Input::InjectTouch(0, TouchPhase::Ended, Screen(x, z));
        Step();
    }
    // Leaves three corners of a 4 x 3 rectangle, with (0, 0, 3) still free for a test to add.
    void DrawRoom() {
        for (Vector3 c : {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 0, 3)}) Tap(c.x, c.z);
    }

    engine::ui::Button* deleteButton = nullptr;
    MyManager* manager = nullptr;
    ControlPointsControllerFor2d* touch = nullptr;
};

// Each tap misses a whole unit by a few hundredths, for example (3.96, -0.04), and must land on
// it, here (4, 0, 0).
TEST_F(ControlPointsControllerFor2dTest, TapsAddSnappedPointsUnderADarkenedOutline) {
    EventProbe probe(touch);
    Tap(0.03f, 0.02f);
    Tap(3.96f, -0.04f);
    Tap(4.02f, 2.97f);
    auto at = Positions(touch);
    ASSERT_EQ(at.size(), 3u);
    ExpectNear(at[0], {0, 0, 0});
    ExpectNear(at[1], {4, 0, 0});
    ExpectNear(at[2], {4, 0, 3});
    EXPECT_EQ(probe.changedAt.size(), 3u);
    // The outline is the path colour with darkness taken off each colour channel: 0.75 - 0.25 =
    // 0.5, 0.5 - 0.25 = 0.25 and 0.25 - 0.25 = 0. Alpha stays 1, and pathColor itself is
    // unchanged.
    EXPECT_EQ(touch->lr->startColor, engine::Color(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(touch->pathColor, engine::Color(0.75f, 0.5f, 0.25f, 1.0f));
}

// While a point is selected, a tap on open ground is spent on deselecting. The same tap repeated
// adds the fourth point, which shows that the place itself was valid.
TEST_F(ControlPointsControllerFor2dTest, ATapSelectsAPointAndTheNextTapOnGroundOnlyDeselects) {
    DrawRoom();
    ControlPoint* corner = touch->GetPointsList()[1];
    Tap(4.0f, 0.0f);
    EXPECT_TRUE(corner->isSelected);
    EXPECT_TRUE(deleteButton->gameObject()->activeSelf());
    EXPECT_EQ(manager->controlPointsControllerFor2d.get(), touch);
    Tap(4.0f, 0.0f);  // the selected point again: nothing changes
    EXPECT_TRUE(corner->isSelected);
    EXPECT_EQ(touch->GetPointsList().size(), 3u);

    Tap(2.0f, 5.0f);
    EXPECT_FALSE(corner->isSelected);
    EXPECT_FALSE(deleteButton->gameObject()->activeSelf());
    EXPECT_EQ(touch->GetPointsList().size(), 3u) << "the deselecting lift adds no point";
    Tap(2.0f, 5.0f);
    EXPECT_EQ(touch->GetPointsList().size(), 4u);
}

// The point has to be selected by a tap before a finger can drag it. The probe is attached after
// that, so its single change event stands for the whole drag, not for each of the moves.
TEST_F(ControlPointsControllerFor2dTest, DraggingTheSelectedPointEndsOnLiftWithoutADuplicate) {
    DrawRoom();
    Tap(4.0f, 3.0f);
    EventProbe probe(touch);
    FingerDown(4.0f, 3.0f);
    for (int i = 1; i <= 10; ++i) FingerTo(4.0f + 0.1f * i, 3.0f + 0.1f * i);
    ASSERT_TRUE(touch->draggedPoint);
    // The ray finds nothing for a frame: the point stays behind while the finger moves on, so
    // the lift happens away from the point. It drops the point where the finger left.
    ground->SetEnabled(false);
    // The drag had reached (5, 4), and the point waits there while the ground is disabled. The
    // ground is back before the lift, so the lift's own ray can place the point at (7, 6).
    FingerTo(7.0f, 6.0f);
    ground->SetEnabled(true);
    FingerUp(7.0f, 6.0f);

    EXPECT_FALSE(touch->draggedPoint);
    auto at = Positions(touch);
    ASSERT_EQ(at.size(), 3u);
    ExpectNear(at[2], {7, 0, 6});
    EXPECT_EQ(probe.changedAt.size(), 1u);
}

// Covers two reasons to ignore touches: a gesture with two fingers and the 3D camera.
TEST_F(ControlPointsControllerFor2dTest, FingersThatDoNotDrawAddNothing) {
    DrawRoom();
    // Two fingers are the camera's; the lift that follows is no tap.
    Input::InjectTouch(0, TouchPhase::Began, Screen(-3, -3));
    Step();
    Input::InjectTouch(1, TouchPhase::Began, Screen(-2, -2));
    Step();
    Input::InjectTouch(0, TouchPhase::Ended, Screen(-3, -3));
    Input::InjectTouch(1, TouchPhase::Ended, Screen(-2, -2));
    Step(2);
    EXPECT_EQ(touch->GetPointsList().size(), 3u);

    // The same tap is repeated with the flag cleared and then adds a point, so the flag alone
    // explains why the first one did nothing.
    manager->is3dCamera = true;
    Tap(-3.0f, -3.0f);
    EXPECT_EQ(touch->GetPointsList().size(), 3u);
    manager->is3dCamera = false;
    Tap(-3.0f, -3.0f);
    EXPECT_EQ(touch->GetPointsList().size(), 4u);
}

// The fourth tap completes the rectangle, so (3, 1) is inside the item and (6, 1) is outside. The
// inside tap yields one request to enter draw mode; it neither adds a point nor selects one.
TEST_F(ControlPointsControllerFor2dTest, OutOfDrawModeOnlyATapInsideTheItemActs) {
    DrawRoom();
    Tap(0.0f, 3.0f);
    touch->SetIsDrawing(false);
    touch->HideGhost();
    EventProbe probe(touch);
    Tap(6.0f, 1.0f);
    Tap(3.0f, 1.0f);
    EXPECT_EQ(probe.drawModeRequests, std::vector<bool>{true});
    EXPECT_EQ(touch->GetPointsList().size(), 4u);
    EXPECT_FALSE(ControlPoint::selectedControlPoint);
}

}  // namespace
