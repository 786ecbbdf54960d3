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

}  // namespace
