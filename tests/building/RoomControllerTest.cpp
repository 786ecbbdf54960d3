#include <gtest/gtest.h>

#include "building/DrawerTestScene.h"

using namespace drawertest;

namespace {

class RoomControllerTest : public DrawerScene {};

TEST_F(RoomControllerTest, TappedCornersBuildTheRoomAfterTheThrottle) {
    BusProbe bus;
    Click(0, 0);
    Click(4, 0);
    Click(4, 3);
    Click(0, 3);
    // The last tap came within 0.1 s of a rebuild: the fourth corner is not built yet.
    ProceduralRoom* space = roomDrawer->proceduralRoom();
    ASSERT_NE(space, nullptr);
    EXPECT_TRUE(roomDrawer->queuedRebuild);
    EXPECT_EQ(space->Points().size(), 3u);
    Step(6);
    EXPECT_FALSE(roomDrawer->queuedRebuild);
    const std::vector<float> lengths = OutlineLengths(space);
    ASSERT_EQ(lengths.size(), 4u);
    EXPECT_NEAR(lengths[0], 3.0f, 1e-4f);
    EXPECT_NEAR(lengths[1], 3.0f, 1e-4f);
    EXPECT_NEAR(lengths[2], 4.0f, 1e-4f);
    EXPECT_NEAR(lengths[3], 4.0f, 1e-4f);
    EXPECT_EQ(space->roomWalls.size(), 4u);
    // Two points made no area and asked for nothing; the triangle and the room each once.
    EXPECT_EQ(bus.rebuildBuilding, 2);
    EXPECT_TRUE(HasMesh(building->proceduralBuilding->wallsMf));
    EXPECT_TRUE(HasMesh(building->proceduralRoof->roofMf));
}

TEST_F(RoomControllerTest, ADraggedCornerRebuildsAtMostOncePerInterval) {
    PlaceRoom();
    BusProbe bus;
    Input::InjectMousePosition(Screen(4, 3));
    Input::InjectMouseButton(0, true);
    Step();
    // 25 frames of 0.02 s: the path changes every frame, the room rebuilds every 0.1 s or so.
    for (int i = 1; i <= 25; ++i) MoveTo(4.0f + 0.04f * i, 3.0f);
    Input::InjectMouseButton(0, false);
    Step(10);
    EXPECT_GE(bus.rebuildBuilding, 4);
    EXPECT_LE(bus.rebuildBuilding, 7);
    // Every room rebuild of a moved outline re-snaps the openings, none dropped by the queue.
    EXPECT_EQ(bus.repositionOpenings, bus.rebuildBuilding);
    const std::vector<float> lengths = OutlineLengths(roomDrawer->proceduralRoom());
    EXPECT_NEAR(lengths.back(), 5.0f, 1e-4f);
    const int settled = bus.Total();
    Step(50);
    EXPECT_EQ(bus.Total(), settled);
}

TEST_F(RoomControllerTest, ARepositionRequestWaitingInTheQueueSurvivesALaterPlainOne) {
    PlaceRoom();
    BusProbe bus;
    roomDrawer->OnPathChanged();
    EXPECT_EQ(bus.repositionOpenings, 1);
    // 50 ms later: queued with the flag, which a plain request does not clear.
    Step(2);
    roomDrawer->OnPathChanged();
    roomDrawer->OnControlPointsChanged();
    EXPECT_TRUE(roomDrawer->queuedSendRepositionOpeningsEvent);
    Step(4);
    EXPECT_EQ(bus.repositionOpenings, 2);
    EXPECT_FALSE(roomDrawer->queuedRebuild);
}

TEST_F(RoomControllerTest, OutlinesWithoutAreaEmptyTheSpaceAndAskForNoBuilding) {
    struct Row {
        const char* name;
        std::vector<Vector3> points;
    };
    const Row rows[] = {
        {"two points", {{0, 0, 0}, {4, 0, 0}}},
        {"three points on a grid line", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}},
    };
    for (const Row& r : rows) {
        PlaceRoom();
        ASSERT_FALSE(roomDrawer->proceduralRoom()->roomWalls.empty()) << r.name;
        for (ControlPoint* p : room->GetPointsList()) room->RemoveControlPoint(p);
        Step(10);
        BusProbe bus;
        Place(room, r.points);
        room->OnControlPointsChanged();
        Step(10);
        EXPECT_TRUE(roomDrawer->proceduralRoom()->roomWalls.empty()) << r.name;
        EXPECT_EQ(bus.rebuildBuilding, 0) << r.name;
        for (ControlPoint* p : room->GetPointsList()) room->RemoveControlPoint(p);
        Step(10);
    }
}

TEST_F(RoomControllerTest, AnOutsideAreaBuildsItsGroundAndNothingElse) {
    ControlPointsController* area = MakeController("Outside", true);
    auto* drawer =
        engine::Instantiate(Tovrin::OutsideDrawerTemplate())->GetComponent<OutsideController>();
    drawer->SetCpc(area);
    drawer->Init();
    Step(10);
    BusProbe bus;
    Place(area, {{-3, 0, -3}, {-1, 0, -3}, {-1, 0, -1}});
    area->OnControlPointsChanged();
    Step(10);
    ASSERT_NE(drawer->proceduralOutside(), nullptr);
    EXPECT_EQ(drawer->proceduralOutside()->Points().size(), 3u);
    EXPECT_TRUE(HasMesh(drawer->proceduralOutside()->floor));
    EXPECT_EQ(bus.rebuildBuilding, 0);
}

}  // namespace
