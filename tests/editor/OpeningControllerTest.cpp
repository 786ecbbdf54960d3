/*
 * Drives door and window openings in a scene with one room and checks what the two sides do to
 * each other. A change of the opening points places inserts under the controller and cuts holes in
 * the room's walls, and a change of the room moves the openings along. Both directions travel as
 * events, so several tests count them with a probe and then run on for 50 frames to show that the
 * exchange comes to rest. Rebuilds may be queued, which is why frames are stepped before results
 * are read.
 */
#include <gtest/gtest.h>

#include "building/DrawerTestScene.h"
#include "building/ProceduralOpening.h"
#include "core/AppController.h"

using namespace drawertest;

namespace {

class OpeningControllerTest : public DrawerScene {
  protected:
    // The room stops drawing; the door's taps then go to the door.
    OpeningController* DoorOnRoom() {
        PlaceRoom();
        // Done before the door exists, so the clicks and drags of a test cannot edit the room's
        // outline instead.
        room->SetIsDrawing(false);
        OpeningController* door = MakeDoor();
        Step(10);
        return door;
    }
};

TEST_F(OpeningControllerTest, ATapNearAWallPutsTheDoorOnItAndCutsAHole) {
    OpeningController* door = DoorOnRoom();
    EXPECT_EQ(Holes(roomDrawer->proceduralRoom()), 0);
    // The tap lands 0.15 m inside the room, and the point must end on the wall line at z = 0.
    Click(2.0f, 0.15f);
    Step(10);
    auto points = doorPoints->GetPointsList();
    ASSERT_EQ(points.size(), 1u);
    ExpectNear(points[0]->transform()->position(), {2, 0, 0});
    const Vector3 dir = points[0]->dir;
    // Only the axis is fixed here. The sign of the direction is left open, and the checks below
    // use `dir` itself so that they hold either way.
    EXPECT_NEAR(std::abs(dir.x), 1.0f, 1e-4f);
    EXPECT_EQ(Holes(roomDrawer->proceduralRoom()), 1);
    // The insert is centred on its point: its origin half a width along the wall.
    ASSERT_EQ(door->transform()->childCount(), 1);
    engine::Transform* insert = door->transform()->GetChild(0);
    // With `dir` = (1, 0, 0) the origin is at x = 2.45. The insert's right axis points back along
    // the wall, so a 0.9 m wide insert ends at 1.55 and has its middle at 2.
    ExpectNear(insert->position(), Vector3(2, 0, 0) + dir * 0.45f);
    ExpectNear(insert->rotation() * engine::Vec3::right, -dir);
    EXPECT_NE(insert->GetComponent<Corvane::Designer::ProceduralOpening>(), nullptr);
    EXPECT_EQ(building->proceduralBuilding->Openings()->size(), 1u);
}

TEST_F(OpeningControllerTest, MovingACornerTakesTheDoorAndItsHoleAlong) {
    OpeningController* door = DoorOnRoom();
    Place(doorPoints, {{4.1f, 0, 1.5f}});
    // The point was placed at x = 4.1, 0.1 m off the right wall at x = 4. It is snapped first, so
    // that the change announced next already has it on the wall.
    doorPoints->ReSnapControlPoints();
    doorPoints->OnControlPointsChanged();
    Step(10);
    ASSERT_EQ(Holes(roomDrawer->proceduralRoom()), 1);
    // The right wall moves 1 m out: both its corners are dragged.
    doorPoints->SetIsDrawing(false);
    room->SetIsDrawing(true);
    // Created after the door has settled, so it counts only the events that the drags cause.
    BusProbe bus;
    // Each corner is pressed, moved in five steps of 0.2 m from x = 4 to x = 5, and released.
    // Between the two drags the wall runs aslant.
    for (Vector3 from : {Vector3(4, 0, 0), Vector3(4, 0, 3)}) {
        Input::InjectMousePosition(Screen(from.x, from.z));
        Input::InjectMouseButton(0, true);
        Step();
        for (int i = 1; i <= 5; ++i) MoveTo(from.x + 0.2f * i, from.z);
        Input::InjectMouseButton(0, false);
        Step(10);
    }
    // Still on the right wall, wherever along it the slanted wall between the drags put it.
    const Vector3 at = doorPoints->GetPointsWorldPositionList()[0];
    EXPECT_NEAR(at.x, 5.0f, 1e-4f);
    EXPECT_GT(at.z, 0.5f);
    EXPECT_LT(at.z, 2.5f);
    EXPECT_NEAR(std::abs(doorPoints->GetPointsList()[0]->dir.z), 1.0f, 1e-4f);
    EXPECT_EQ(Holes(roomDrawer->proceduralRoom()), 1);
    bool onMovedWall = false;
    // Looks for the wall that carries the hole and checks that it runs along z beyond x = 4.5, so
    // a hole left at the old place or on another wall fails.
    for (const auto& w : roomDrawer->proceduralRoom()->roomWalls)
        if (w.holes == 1) onMovedWall = std::abs(w.start.x - w.end.x) < 1e-3f && w.start.x > 4.5f;
    EXPECT_TRUE(onMovedWall);
    ExpectNear(door->transform()->GetChild(0)->position(),
               at + doorPoints->GetPointsList()[0]->dir * 0.45f);
    // Repositioned openings do not ask the rooms again: no ping-pong.
    EXPECT_EQ(bus.rebuildAllRooms, 0);
    const int settled = bus.Total();
    Step(50);
    EXPECT_EQ(bus.Total(), settled);
}

TEST_F(OpeningControllerTest, OpeningChangesRebuildTheRoomsOnceAndSettle) {
    DoorOnRoom();
    BusProbe bus;
    // One point on each of three different walls, hence the three holes expected below.
    Place(doorPoints, {{2, 0, 0}, {0, 0, 1.5f}, {2, 0, 3}});
    doorPoints->OnControlPointsChanged();
    Step(10);
    // The change asks the rooms, the rooms ask the building; nobody asks the openings back.
    EXPECT_GE(bus.rebuildAllRooms, 1);
    EXPECT_EQ(bus.repositionOpenings, 0);
    EXPECT_EQ(Holes(roomDrawer->proceduralRoom()), 3);
    const int settled = bus.Total();
    Step(50);
    EXPECT_EQ(bus.Total(), settled);
}

TEST_F(OpeningControllerTest, AWaitingRoomRequestIsKeptOnceSet) {
    OpeningController* door = DoorOnRoom();
    Place(doorPoints, {{2, 0, 0}});
    BusProbe bus;
    // Enough frames have passed since the last build for this call to run at once and send its
    // request.
    door->Rebuild(true);
    EXPECT_EQ(bus.rebuildAllRooms, 1);
    // Inside the interval: queued with the request, then a plain one must not drop it.
    door->Rebuild(true);
    door->Rebuild(false);
    EXPECT_TRUE(door->queuedSendRepositionOpeningsEvent);
    Step(6);
    // Two calls were queued but just one more request went out, so the count is 2 and not 3:
    // waiting calls are merged into a single rebuild.
    EXPECT_EQ(bus.rebuildAllRooms, 2);
    EXPECT_FALSE(door->queuedRebuild);
}

TEST_F(OpeningControllerTest, RemovingAPointRemakesTheInsertsOfThoseLeft) {
    OpeningController* door = DoorOnRoom();
    Place(doorPoints, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    doorPoints->OnControlPointsChanged();
    Step(10);
    ASSERT_EQ(door->transform()->childCount(), 3);
    // Kept for comparing addresses only. The removal replaces the inserts, so it must not be
    // dereferenced afterwards.
    engine::Transform* first = door->transform()->GetChild(0);
    doorPoints->RemoveControlPoint(doorPoints->GetPointsList()[1]);
    Step(10);
    ASSERT_EQ(door->transform()->childCount(), 2);
    EXPECT_NE(door->transform()->GetChild(0), first);
    EXPECT_EQ(Holes(roomDrawer->proceduralRoom()), 2);
}

TEST_F(OpeningControllerTest, DoorsTakeTheDoorThicknessAndWindowsTheWindowThickness) {
    using Corvane::Designer::AppController;
    // The two thicknesses differ, so an insert that took the wrong one would show.
    GameObject::Create("AppController")->AddComponent<AppController>([](AppController& a) {
        a.doorsThickness = 0.04f;
        a.windowsThickness = 0.11f;
    });
    PlaceRoom();
    struct Row {
        const char* type;
        float thickness;
    };
    for (const Row& r : {Row{"Door", 0.04f}, Row{"Window", 0.11f}}) {
        OpeningController* o = MakeDoor();
        Place(doorPoints, {{2, 0, 0}});
        o->seq.type = r.type;
        Step(6);
        // The type was changed on a controller that already had its point, so the rebuild is
        // requested explicitly before the insert is looked up.
        o->OnRequestRebuildAllOpenings();
        ASSERT_EQ(o->transform()->childCount(), 1) << r.type;
        auto* insert =
            o->transform()->GetChild(0)->GetComponent<Corvane::Designer::ProceduralOpening>();
        EXPECT_FLOAT_EQ(insert->thickness, r.thickness) << r.type;
    }
}

}  // namespace
