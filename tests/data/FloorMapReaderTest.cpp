/*
 * Loads stored plans as buildings and checks what ends up standing. A plan goes in either as a
 * file in the FloorMaps folder, opened by name through ReplaceAndLoad, or as a parsed plan handed
 * to DeserializeToScene. The results are read back from the reader's floor list, the floors'
 * positions and the highest roof vertex. The fixture also records the file-loaded and
 * screenshot-saved events, because the load is announced at once while the picture follows a step
 * later. Tests therefore call Step before they check pictures.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/FloorsTemplates.h"
#include "building/FloorController.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapReader.h"
#include "data/SerializerTestScene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SceneRenderer.h"
#include "support/PlanTexts.h"

namespace serializertest {
namespace {

using RoofType = AppController::RoofType;

// The editor's data side with the preview's reader, whose storeys are the app's.
class FloorMapReaderTest : public SerializerScene {
  protected:
    void SetUp() override {
        SerializerScene::SetUp();
        reader = Tovrin::CreateFinalBuilding();
        Events::OnFileLoaded.Add([this](Events::FileType t) { loaded.push_back(t); }, reader);
        // Names are kept in order of arrival, so comparing the whole vector also catches a picture
        // that is announced twice.
        Events::OnScreenShotSaved.Add(
            [this](const std::string& n, Events::MenuType) { pictures.push_back(n); }, reader);
        Step();
    }
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories(dir / "FloorMaps");
        std::ofstream(dir / "FloorMaps" / (name + ".json")) << text;
    }
    static std::string Room() { return plan_texts::Floor(plan_texts::Rect("Room", 0, 0, 4, 3)); }
    // Mesh vertices are local, so each is taken to world space before its height is compared. A
    // roof without vertices yields -1e9, which fails the checks below instead of passing them.
    static float RoofTop(const FloorController* f) {
        float top = -1e9f;
        for (const auto& v : f->roof->roofMf->sharedMesh->vertices)
            top = std::max(top, f->roof->roofMf->transform()->TransformPoint(v).y);
        return top;
    }
    std::vector<float> Heights() const {
        std::vector<float> out;
        for (const auto& f : reader->floorsList) out.push_back(f->transform()->position().y);
        return out;
    }

    FloorMapReader* reader = nullptr;
    std::vector<Events::FileType> loaded;
    std::vector<std::string> pictures;
};

TEST_F(FloorMapReaderTest, StoreysStackByTheStoredHeightWithTheRoofOnTheTopOne) {
    Write("House", plan_texts::Plan({Room(), Room(), Room()}, plan_texts::Settings(2.8f, 2)));
    reader->ReplaceAndLoad("House", false);
    EXPECT_TRUE(reader->floorMapLoaded);
    ASSERT_EQ(reader->floorsList.size(), 3u);
    const std::vector<float> heights = Heights();
    EXPECT_FLOAT_EQ(heights[0], 0.0f);
    EXPECT_FLOAT_EQ(heights[1], 2.8f);
    // Each storey stands on the walls of those below it, so the third is at 2 x 2.8 = 5.6.
    EXPECT_FLOAT_EQ(heights[2], 5.6f);
    EXPECT_EQ(app->roof.type, RoofType::Gabled);
    // Lower storeys are closed by a slab at their wall top; only the top one has the gable.
    EXPECT_NEAR(RoofTop(reader->floorsList[0].get()), 2.8f, 0.05f);
    // The middle storey starts at 2.8 and its walls add 2.8, which puts its slab at 5.6.
    EXPECT_NEAR(RoofTop(reader->floorsList[1].get()), 5.6f, 0.05f);
    // The top storey's walls end at 5.6 + 2.8 = 8.4. Asking for half a unit more rules out a flat
    // slab there.
    EXPECT_GT(RoofTop(reader->floorsList[2].get()), 8.4f + 0.5f);

    // No Step has run since the load, so the event must come from within ReplaceAndLoad, and
    // exactly once.
    EXPECT_EQ(loaded, std::vector<Events::FileType>{Events::FileType::BuildingRead});
    EXPECT_TRUE(pictures.empty()) << "the picture waits for the storeys' materials";
    Step();
    // The file is demanded only where rendering is available, but the event below is expected
    // either way.
    EXPECT_TRUE(fs::exists(dir / "Thumbnails" / "Building_House_persp.png") ||
                !engine::SceneRenderer::Available());
    EXPECT_EQ(pictures, std::vector<std::string>{"Building_House_persp.png"});
}

// A building cleared before its picture was due leaves none.
TEST_F(FloorMapReaderTest, ABuildingClearedBeforeItsPictureLeavesNone) {
    Write("House", plan_texts::Plan({Room()}, plan_texts::Settings(2.8f, 1)));
    reader->ReplaceAndLoad("House", false);
    Events::OnRequestClearAll.Invoke(false, true, true);
    // The test above gets its picture after one step, so a second one leaves room for a late
    // picture to show up.
    Step(2);
    EXPECT_FALSE(fs::exists(dir / "Thumbnails" / "Building_House_persp.png"));
    EXPECT_TRUE(pictures.empty());
}

TEST_F(FloorMapReaderTest, OneFloorAloneStandsOnTheGroundWithItsRoof) {
    FloorMapV2 plan = DeserializeFloorMapJsonFile(
        plan_texts::Plan({Room(), Room(), Room()}, plan_texts::Settings(2.8f, 1)));
    // The letter gives the index: 'a' is 0, 'b' is 1 and 'c' is 2, so "b" names the same floor as
    // index 1 below.
    for (const char* id : {"a", "b", "c"}) (*plan.floors)[id[0] - 'a'].uniqueId = id;
    auto* built = reader->DeserializeToScene(plan, 1);
    ASSERT_TRUE(built);
    ASSERT_EQ(built->size(), 1u);
    // In the whole building this floor would stand at 2.8. Built alone it starts at 0, and its
    // roof rises from 2.8.
    EXPECT_FLOAT_EQ(Heights()[0], 0.0f);
    EXPECT_GT(RoofTop(built->front()), 2.8f + 0.5f);

    // By id: the same floor; an id no floor has builds nothing.
    ASSERT_TRUE(reader->DeserializeToScene(plan, std::string("b")));
    EXPECT_EQ(reader->floorsList.size(), 1u);
    EXPECT_EQ(reader->DeserializeToScene(plan, std::string("nope")), nullptr);
    // An empty id selects no single floor but the whole building, unlike an unknown id, which
    // gives null.
    EXPECT_EQ(reader->DeserializeToScene(plan, std::string())->size(), 3u);
}

TEST_F(FloorMapReaderTest, LoadingEmptiesTheEditorButKeepsTheFloorsAndOnlyTheLastBuildingStays) {
    Open({Level("ground",
                {Item("Room", "Hall", {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}})}),
          Level("upper", {})});
    // Fills the floor-map menu, so that there is an entry for the load to remove.
    serializer->DeserializeFloorMapUI("ground");
    ASSERT_EQ(floorMapMenu->GetItemsData().size(), 1u);
    Write("House", plan_texts::Plan({Room(), Room()}, plan_texts::Settings(3.0f, 0)));
    Write("Flat", plan_texts::Plan({Room()}, plan_texts::Settings(3.0f, 0)));

    reader->ReplaceAndLoad("House", true);
    Step();
    EXPECT_TRUE(floorMapMenu->Entries().empty());
    EXPECT_EQ(floorsMenu->GetItemsData(), (std::vector<std::string>{"ground", "upper"}));
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"ground", "upper"}));

    reader->ReplaceAndLoad("Flat", true);
    Step();
    EXPECT_EQ(reader->floorsList.size(), 1u);
    // The floor list could be right while old storeys still hang under the reader, so its children
    // are counted as well.
    EXPECT_EQ(reader->transform()->childCount(), 1) << "the first building is gone";

    // Anyone's scene clear takes the building down too.
    Events::OnRequestClearAll.Invoke(false, true, true);
    EXPECT_FALSE(reader->floorMapLoaded);
    EXPECT_TRUE(reader->floorsList.empty());
}

// A file without settings (storey height 0) or with a roof type no shape has keeps the current
// settings in those places: all zeros would put every storey on the ground without walls.
TEST_F(FloorMapReaderTest, StoredSettingsThatCannotBeBuiltFromAreIgnored) {
    app->wallsHeight = 2.5f;
    app->roof.type = RoofType::Hipped;
    Write("NoSettings", plan_texts::Plan({Room(), Room()}));
    reader->ReplaceAndLoad("NoSettings", true);
    EXPECT_FLOAT_EQ(app->wallsHeight, 2.5f);
    EXPECT_EQ(app->roof.type, RoofType::Hipped);
    // The second storey at 2.5 shows that the kept height was also used for building, not merely
    // left in the app.
    EXPECT_EQ(Heights(), (std::vector<float>{0.0f, 2.5f}));

    Write("OddRoof", plan_texts::Plan({Room(), Room()}, plan_texts::Settings(2.7f, 7)));
    reader->ReplaceAndLoad("OddRoof", true);
    EXPECT_FLOAT_EQ(app->wallsHeight, 2.7f) << "the rest of the settings is taken";
    EXPECT_EQ(app->roof.type, RoofType::Hipped);
    EXPECT_EQ(Heights(), (std::vector<float>{0.0f, 2.7f}));
}

TEST_F(FloorMapReaderTest, BadInputIsReportedAndBuildsNothing) {
    const struct {
        const char* name;
        const char* file;  // null: no file
        const char* alert;
        const char* expected;
    } cases[] = {
        {"", nullptr, "emptyFloorMap", "Empty Floor Map: The floor map name is empty."},
        {"Broken", "{\"floors\": [", "error", "Error: The plan cannot be read"},
        {"Missing", nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file) Write(c.name, c.file);
        // Events from an earlier case must not count for this one.
        loaded.clear();
        reader->ReplaceAndLoad(c.name, true);
        Step();
        EXPECT_TRUE(reader->floorsList.empty());
        EXPECT_FALSE(reader->floorMapLoaded);
        EXPECT_TRUE(loaded.empty());
        // The "Missing" row has no alert text, so it pins only that nothing is built or announced.
        if (*c.alert) {
            // rfind with position 0 tests for a prefix, which leaves the reader's own details
            // after it open.
            EXPECT_EQ(AlertText(c.alert).rfind(c.expected, 0), 0u) << AlertText(c.alert);
        }
    }
    // A project without floors (never from a text, which always yields one).
    EXPECT_EQ(reader->DeserializeToScene(FloorMapV2{}, -1), nullptr);
    Step();
    EXPECT_EQ(AlertText("emptyFloorMap"), "Empty Floor Map: No floor data in file");
}

}  // namespace
}  // namespace serializertest
