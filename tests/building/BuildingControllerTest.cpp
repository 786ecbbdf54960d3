#include <gtest/gtest.h>

#include "building/DrawerTestScene.h"

using namespace drawertest;

namespace {

class BuildingControllerTest : public DrawerScene {};

TEST_F(BuildingControllerTest, RequestsWithinTheIntervalMergeIntoOneLaterRebuild) {
    PlaceRoom();
    building->proceduralBuilding->wallsMf->SetMesh(nullptr);
    Events::OnRequestRebuildBuilding();
    ASSERT_TRUE(HasMesh(building->proceduralBuilding->wallsMf));
    building->proceduralBuilding->wallsMf->SetMesh(nullptr);
    // Two more within 50 ms: nothing now, one rebuild on the first frame after 0.1 s.
    Step();
    Events::OnRequestRebuildBuilding();
    Step();
    Events::OnRequestRebuildBuilding();
    EXPECT_TRUE(building->queuedRebuild);
    EXPECT_FALSE(HasMesh(building->proceduralBuilding->wallsMf));
    Step(4);
    EXPECT_FALSE(building->queuedRebuild);
    EXPECT_TRUE(HasMesh(building->proceduralBuilding->wallsMf));
}

TEST_F(BuildingControllerTest, DeletingTheLastRoomClearsShellAndRoof) {
    PlaceRoom();
    ASSERT_TRUE(HasMesh(building->proceduralBuilding->wallsMf));
    ASSERT_TRUE(HasMesh(building->proceduralRoof->roofMf));
    // The room asks for the rebuild as it goes, and no longer counts in it.
    BusProbe bus;
    engine::Destroy(roomDrawer->gameObject());
    Step();
    EXPECT_EQ(bus.rebuildBuilding, 1);
    EXPECT_FALSE(HasMesh(building->proceduralBuilding->wallsMf));
    EXPECT_FALSE(HasMesh(building->proceduralRoof->roofMf));
}

TEST_F(BuildingControllerTest, ARoomEmptiedToTwoCornersLeavesTheShellAtTheNextRebuild) {
    PlaceRoom();
    ControlPointsController* other = MakeController("Room2", true);
    MakeRoomDrawer(other);
    Place(other, {{10, 0, 0}, {13, 0, 0}, {13, 0, 2}, {10, 0, 2}});
    other->OnControlPointsChanged();
    Step(20);
    ASSERT_EQ(building->proceduralBuilding->RoomsContours().size(), 2u);
    // The first room of the scene loses corners down to two; another room then changes.
    room->RemoveControlPoint(room->GetPointsList()[3]);
    room->RemoveControlPoint(room->GetPointsList()[2]);
    Step(20);
    other->OnControlPointsChanged();
    Step(20);
    EXPECT_EQ(building->proceduralBuilding->RoomsContours().size(), 1u);
    EXPECT_TRUE(HasMesh(building->proceduralBuilding->wallsMf));
}

}  // namespace
