/*
 * Sends plans through a full round trip: items are built as records, written to text, loaded into
 * the editor as live entries, and saved again for comparison with what was stored. The floor on
 * show is saved from its entries, while other floors are saved from the project in memory, so the
 * tests cover both routes and the switch between them. Directions get their own treatment, since
 * the editor works them out on saving, yet must keep stored ones that are still valid. Loads are
 * followed by several steps before entries are read or saved.
 */
#include <any>
#include <cmath>

#include "data/FloorMapJson.h"
#include "data/SerializerTestScene.h"
#include "editor/ControlPoint.h"
#include "editor/ControlPointsController.h"
#include "editor/IObjectDrawer.h"
#include "ui/menus/UIBaseItem.h"

using namespace serializertest;

namespace {

class FloorMapSerializerRestoreTest : public SerializerScene {
  protected:
    // The grid's plan position of a world point on the ground.
    static Vector3 At(float x, float z) {
        // World z becomes plan y. Tests can thus state places in world units and leave the grid's
        // scale to the controller.
        engine::Vector2 n = ControlPointsController::GetGrid()->GetNormalizedPosition({x, 0, z});
        return {n.x, n.y, 0.0f};
    }
    static FloorMapItem Opening(const char* type, const char* name, Vector3 at, float width) {
        FloorMapItem item = Item(type, name, {at});
        item.width = width;
        item.height = 2.1f;
        item.ypos = 0.5f;
        return item;
    }
    // Follows the order of the children, which the tests compare with the stored order. Children
    // without a UIBaseItem are passed over.
    std::vector<UIBaseItem*> Entries() const {
        std::vector<UIBaseItem*> out;
        for (int i = 0; i < entries->transform()->childCount(); ++i)
            if (auto* e =
                    entries->transform()->GetChild(i)->gameObject()->GetComponent<UIBaseItem>())
                out.push_back(e);
        return out;
    }
    // Directions are what the editor works out for the points on every save; the rest of an
    // item must come back as stored.
    static void ExpectSameItems(const std::vector<FloorMapItem>& saved,
                                const std::vector<FloorMapItem>& stored, const std::string& what) {
        ASSERT_EQ(saved.size(), stored.size()) << what;
        for (size_t i = 0; i < saved.size(); ++i) {
            // These are copies, so setting their directions to null below does not touch the
            // caller's items.
            FloorMapItem a = saved[i], b = stored[i];
            ASSERT_TRUE(a.directions) << what << " item " << i;
            // There must be one direction per point, even though the values themselves are not
            // compared here.
            EXPECT_EQ(a.directions->size(), a.normalizedPositions->size()) << what << " item " << i;
            a.directions = b.directions = nullptr;
            EXPECT_EQ(a, b) << what << " item " << i << " (" << b.name.value_or("") << ")";
        }
    }
};

TEST_F(FloorMapSerializerRestoreTest, StoredFloorComesBackAsEntriesAndSavesTheSameItems) {
    // The kinds are mixed on purpose: an Outside item sits between two openings, so restoring
    // items kind by kind would show up as a wrong order.
    const std::vector<FloorMapItem> ground = {
        Item("Room", "Hall", {At(0, 0), At(4, 0), At(4, 3), At(0, 3)}),
        Opening("Door", "Front", At(2, 0), 0.9f),
        Item("Outside", "Terrace", {At(0, -3), At(4, -3), At(4, -1), At(0, -1)}),
        Opening("Window", "East", At(4, 1.5f), 1.2f),
    };
    const std::vector<FloorMapItem> upper = {
        Item("Room", "Bedroom", {At(0, 0), At(3, 0), At(3, 3), At(0, 3)})};
    FloorMapV2 file;
    file.version = "v2";
    file.floors = MakeList({Level("ground", ground), Level("upper", upper)});
    file.settings = app->GetBuildingSettings();

    serializer->DeserializeToScene(SerializeFloorMap(file));
    Step(10);

    // The shown floor: one entry per item in stored order, each with its controller and points,
    // and nothing drawing.
    std::vector<UIBaseItem*> shown = Entries();
    ASSERT_EQ(shown.size(), ground.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        UIBaseItem* e = shown[i];
        const std::string what = ground[i].name.value_or("");
        EXPECT_EQ(e->Name(), ground[i].name) << what;
        EXPECT_EQ(e->sequencingItemType, ground[i].GetItemType(nullptr)) << what;
        ASSERT_TRUE(e->cpc) << what;
        ASSERT_NE(e->drawer(), nullptr) << what;
        // The entry and its drawer each refer to a controller, and both must mean the same one.
        EXPECT_EQ(e->drawer()->Cpc(), e->cpc.get()) << what;
        EXPECT_EQ(e->cpc->transform()->parent(), serializer->controlPointsContainer->transform());
        // Compared exactly: going through text and the scene must not shift a point.
        EXPECT_EQ(e->cpc->GetNormalizedPositionList(), *ground[i].normalizedPositions) << what;
        EXPECT_FALSE(e->cpc->IsDrawing()) << what;
    }
    EXPECT_EQ(app->State(), AppController::States::Idle);
    EXPECT_EQ(floorsMenu->GetItemsData(), (std::vector<std::string>{"ground", "upper"}));
    EXPECT_EQ(floorsMenu->currentFloorId, "ground");

    FloorMapV2 saved = DeserializeFloorMapJsonFile(serializer->SerializeScene());
    ASSERT_EQ(saved.floors->size(), 2u);
    ExpectSameItems(*(*saved.floors)[0].spaces, ground, "shown floor");
    // Plain equality includes the directions. This floor was never shown, so nothing has been
    // worked out for it yet.
    EXPECT_EQ(*(*saved.floors)[1].spaces, upper) << "a floor not shown keeps what was stored";

    // A live edit reaches the project on the next save.
    shown[2]->Delete();
    Step();
    saved = DeserializeFloorMapJsonFile(serializer->SerializeScene());
    // Entry 2 was the terrace, so items 0, 1 and 3 remain, in their old order.
    ExpectSameItems(*(*saved.floors)[0].spaces, {ground[0], ground[1], ground[3]}, "after delete");

    // Showing the other floor, as the floors menu does, brings its items in place of these.
    Events::OnRequestClearAll.Invoke(false, true, true);
    Events::OnRequestFloorAction.Invoke(Events::FloorAction::Select, "upper");
    // A save puts the menu's items into the floor named here. Left at "ground", the bedroom would
    // be written over the ground floor's items.
    floorsMenu->currentFloorId = "upper";
    Step(10);
    shown = Entries();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Name(), "Bedroom");
    EXPECT_EQ(serializer->controlPointsContainer->transform()->childCount(), 1);
    saved = DeserializeFloorMapJsonFile(serializer->SerializeScene());
    ExpectSameItems(*(*saved.floors)[1].spaces, upper, "other floor");
    // The terrace stays deleted although its floor is no longer on show, so the edit lives in the
    // project and not just in the entries.
    ExpectSameItems(*(*saved.floors)[0].spaces, {ground[0], ground[1], ground[3]}, "kept floor");
}

TEST_F(FloorMapSerializerRestoreTest, OpeningsSavedUnchangedKeepTheWayTheyFace) {
    // Two rooms drawn counter-clockwise share the wall x = 4, which runs +z for the first and -z
    // for the second; the top walls run -x.
    auto opening = [](const char* type, const char* name, std::vector<Vector3> at,
                      std::vector<Vector3> dirs) {
        FloorMapItem item = Opening(type, name, at[0], 0.9f);
        item.normalizedPositions = MakeList(at);
        item.directions = MakeList(dirs);
        return item;
    };
    // The front door lies on the top wall, which runs -x, but is stored facing +x. The window's
    // first point is on a wall running +x and faces -x, and its second is the other way round.
    // Directions taken anew from the walls would therefore turn these openings. The door in
    // between has two walls to choose from, and its stored -z matches only the kitchen's.
    const std::vector<FloorMapItem> ground = {
        Item("Room", "Living", {At(0, 0), At(4, 0), At(4, 3), At(0, 3)}),
        Item("Room", "Kitchen", {At(4, 0), At(7, 0), At(7, 3), At(4, 3)}),
        opening("Door", "Between", {At(4, 1.5f)}, {{0, 0, -1}}),
        opening("Door", "Front", {At(2, 3)}, {{1, 0, 0}}),
        opening("Window", "Back", {At(1, 0), At(5.5f, 3)}, {{-1, 0, 0}, {1, 0, 0}}),
    };
    FloorMapV2 file;
    file.version = "v2";
    file.floors = MakeList({Level("ground", ground)});
    file.settings = app->GetBuildingSettings();
    serializer->DeserializeToScene(SerializeFloorMap(file));
    Step(20);
    FloorMapV2 saved = DeserializeFloorMapJsonFile(serializer->SerializeScene());
    ASSERT_EQ((*saved.floors)[0].spaces->size(), ground.size());
    // Starts after the two rooms, for which no directions were stored.
    for (size_t i = 2; i < ground.size(); ++i) {
        const FloorMapItem& item = (*(*saved.floors)[0].spaces)[i];
        ASSERT_TRUE(item.directions) << *item.name;
        EXPECT_EQ(*item.directions, *ground[i].directions) << *item.name;
    }

    // A list shorter than the points leaves the last ones to their walls.
    FloorMapItem shortList = ground[4];
    shortList.directions = MakeList<Vector3>({{-1, 0, 0}});
    // With the doors left out, the window becomes item 2, which is the index read back below.
    file.floors = MakeList({Level("ground", {ground[0], ground[1], shortList})});
    // The first argument also drops the project, so the second load does not start from the first
    // one's floors.
    Events::OnRequestClearAll.Invoke(true, true, true);
    Step();
    serializer->DeserializeToScene(SerializeFloorMap(file));
    Step(20);
    saved = DeserializeFloorMapJsonFile(serializer->SerializeScene());
    const FloorMapItem& window = (*(*saved.floors)[0].spaces)[2];
    ASSERT_TRUE(window.directions && window.directions->size() == 2);
    EXPECT_EQ((*window.directions)[0], Vector3(-1, 0, 0));
    // The second point has no stored direction to keep, so either way along the wall is accepted
    // and only the size of x is checked.
    EXPECT_NEAR(std::fabs((*window.directions)[1].x), 1.0f, 1e-4f) << "along the top wall";
}

TEST_F(FloorMapSerializerRestoreTest, DuplicateOfTheShownFloorHoldsWhatIsOnScreen) {
    Load(serializer->SerializeEmpty(""));
    const std::string source = floorsMenu->currentFloorId;
    FloorMapItem hall = Item("Room", "Hall", {At(0, 0), At(4, 0), At(4, 3), At(0, 3)});
    // The room is added through the menu and not to the project, so the copy can hold it only if
    // the shown floor is saved to memory before it is duplicated.
    floorMapMenu->CreateNewUIItem(hall, "Room");
    Step();

    Events::OnRequestFloorAction.Invoke(Events::FloorAction::Duplicate, source);
    // A duplicate is appended, so the last floor is the copy.
    const std::string copy = serializer->currentFloorMapFile.floors->back().uniqueId.value_or("");
    ASSERT_NE(copy, source);
    ASSERT_TRUE(serializer->GetFloorById(copy).spaces);
    ExpectSameItems(*serializer->GetFloorById(copy).spaces, {hall}, "copy");

    // Editing the shown source afterwards leaves the copy as it was.
    Entries()[0]->SetName("Renamed");
    // The text is not needed: the call is made because saving writes the shown entries back to the
    // project in memory.
    serializer->SerializeScene();
    EXPECT_EQ((*serializer->GetFloorById(source).spaces)[0].name, "Renamed");
    EXPECT_EQ((*serializer->GetFloorById(copy).spaces)[0].name, "Hall");
}

}  // namespace
