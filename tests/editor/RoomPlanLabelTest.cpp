#include <gtest/gtest.h>

#include <cmath>

#include "building/DrawerTestScene.h"
#include "core/GameEditorEvents.h"
#include "editor/RoomPlanLabel.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "ui/menus/MyManager.h"

using namespace drawertest;
using Tovrin::RoomPlanLabel;

namespace {

TEST(RoomPlanLabelTextTest, GivesTheNameOverTheAreaToTheHundredth) {
    EXPECT_EQ(RoomPlanLabel::Text("Kitchen", 12.4), "Kitchen\n12.40 m2");
    EXPECT_EQ(RoomPlanLabel::Text("Bad", 7.996), "Bad\n8.00 m2");
    EXPECT_EQ(RoomPlanLabel::Text("", 3.0), "3.00 m2") << "no empty line for a room without name";
    EXPECT_EQ(RoomPlanLabel::Text("Hall", NAN), "Hall\n0.00 m2");
}

TEST(RoomPlanLabelTextTest, ABoxFitsOnlyWhereNoWallCrossesIt) {
    // An L: the arm along x from 0 to 6 is 2 deep, the one along y 2 wide and 5 high.
    const engine::Paths2 l = {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}}};
    struct Row {
        const char* name;
        Vector2 centre, half;
        bool fits;
    };
    const Row rows[] = {
        {"in the corner", {1, 1}, {0.8f, 0.5f}, true},
        {"along the long arm", {4, 1}, {1.9f, 0.9f}, true},
        {"over the inner corner", {2.2f, 2.2f}, {0.5f, 0.5f}, false},
        {"wider than the arm", {1, 3.5f}, {1.2f, 0.3f}, false},
        {"in the notch outside", {4, 4}, {0.5f, 0.5f}, false},
        {"touching a wall", {1, 1}, {1.0f, 0.5f}, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RoomPlanLabel::BoxFits(l, r.centre, r.half), r.fits) << r.name;
    const engine::Paths2 courtyard = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                      {{4, 4}, {6, 4}, {6, 6}, {4, 6}}};
    EXPECT_FALSE(RoomPlanLabel::BoxFits(courtyard, {5, 5}, {2, 2}))
        << "a courtyard inside the box, its corners on the floor";
    EXPECT_TRUE(RoomPlanLabel::BoxFits(courtyard, {2, 5}, {1, 2}));
}

class RoomPlanLabelTest : public DrawerScene {
  protected:
    // The L-shaped room of 18 m2, built.
    RoomPlanLabel* PlaceL() {
        roomDrawer->seq.name = "Kitchen";
        Place(room, {{0, 0, 0}, {6, 0, 0}, {6, 0, 2}, {2, 0, 2}, {2, 0, 5}, {0, 0, 5}});
        room->OnControlPointsChanged();
        Step(20);
        return roomDrawer->GetComponentInChildren<RoomPlanLabel>(true);
    }
};

TEST_F(RoomPlanLabelTest, ShowsNameAndAreaInsideAnLShapedRoomAtOneSizeOnScreen) {
    RoomPlanLabel* plan = PlaceL();
    ASSERT_TRUE(plan && plan->label);
    engine::TextLabel* label = plan->label.get();
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text, "Kitchen\n18.00 m2");
    EXPECT_NEAR(roomDrawer->proceduralSpace->FloorArea(), 18.0, 1e-4);

    // On the floor, away from the outer walls; the centroid (1.4, 1.4) lies outside the L.
    const Vector3 at = plan->transform()->position();
    EXPECT_NEAR(at.y, RoomPlanLabel::Lift, 1e-5f);
    EXPECT_TRUE(at.x < 2.0f || at.z < 2.0f) << at.x << ", " << at.z;
    EXPECT_GT(std::min(at.x, at.z), 0.5f);
    // Every corner of the text's box lies on the floor of the room.
    const engine::Bounds box = label->bounds();
    const engine::Paths2 l = {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}}};
    const Vector3 half = box.extents;
    EXPECT_TRUE(
        RoomPlanLabel::BoxFits(l, Vector2(box.center.x, box.center.z), Vector2(half.x, half.z)));

    // Its size on screen stays as the camera moves out (its plate still inside the arms).
    const float near = label->fontSize;
    camera->orthographicSize = 15.0f;
    Step();
    EXPECT_NEAR(label->fontSize, near * 1.5f, near * 1e-3f);
    EXPECT_TRUE(label->enabled());
    // Far out the room is too small for it.
    camera->orthographicSize = 60.0f;
    Step();
    EXPECT_FALSE(label->enabled());
    camera->orthographicSize = 10.0f;
    Step();
    EXPECT_TRUE(label->enabled());
}

TEST_F(RoomPlanLabelTest, FollowsTheRoomsNameAndShapeAndHidesInThe3dViewAndInPictures) {
    RoomPlanLabel* plan = PlaceL();
    ASSERT_TRUE(plan && plan->label);
    engine::TextLabel* label = plan->label.get();
    roomDrawer->seq.name = "Dining";
    // The inner wall moved out from z = 2 to z = 3: 22 m2.
    room->GetPointsList()[2]->transform()->SetPosition({6, 0, 3});
    room->GetPointsList()[3]->transform()->SetPosition({2, 0, 3});
    room->OnControlPointsChanged();
    Step(20);
    EXPECT_EQ(label->text, "Dining\n22.00 m2");

    auto* manager = GameObject::Create("MyManager")->AddComponent<Tovrin::MyManager>();
    Step();
    manager->is3dCamera = true;
    Step();
    EXPECT_FALSE(label->enabled()) << "hidden in the 3D view";
    manager->is3dCamera = false;
    Step();
    EXPECT_TRUE(label->enabled());

    using Corvane::Events::GameEditorEvents;
    GameEditorEvents::OnRenderForScreenshot(true);
    EXPECT_FALSE(label->enabled()) << "not in the thumbnails";
    GameEditorEvents::OnRenderForScreenshot(false);
    EXPECT_TRUE(label->enabled());

    // Down to two points the room has no floor, and no label.
    room->RemoveControlPoint(room->GetPointsList()[0]);
    room->RemoveControlPoint(room->GetPointsList()[0]);
    room->RemoveControlPoint(room->GetPointsList()[0]);
    room->RemoveControlPoint(room->GetPointsList()[0]);
    Step(20);
    EXPECT_FALSE(label->enabled());
}

}  // namespace
