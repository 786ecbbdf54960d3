/*
 * Builds storeys with FloorController from a generated grid plan or from JSON text, then measures
 * the meshes, contours, openings and components that come out. The settings reach a storey by one
 * of three routes: as an argument, from an AppController in the scene, or from the defaults.
 * ExpectBuiltWith is the common check for those routes, and Custom() supplies values that differ
 * from the defaults. The JSON tests count wall holes and door objects separately, because a door
 * can have the first without the second. Scene and events are global, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/BuildingTemplates.h"
#include "app/GridPlan.h"
#include "building/FloorController.h"
#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "core/RCLogger.h"
#include "data/FloorMapJson.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "support/PlanTexts.h"

using namespace Corvane::Designer;
using engine::Application;
using engine::GameObject;
using ItemType = DataModel::FloorMapItemType;

namespace {

// Holds the checks that several tests share. The scene must start empty, because a storey that is
// handed no AppController looks one up in the scene, and one left from an earlier test would
// change its settings.
class FloorControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    // The editor events are static, so handlers added during a build would stay registered into
    // the next test if only the application were reset.
    void TearDown() override {
        Application::Reset();
        Corvane::Events::GameEditorEvents::ClearAll();
    }

    // Returns the highest vertex y in the mesh's own coordinates; the holder's transform is not
    // applied. A mesh without vertices gives -1e9, which fails any comparison with a wall height.
    // The holder and its mesh must not be null.
    static float Top(const engine::MeshFilter* holder) {
        float top = -1e9f;
        for (const auto& v : holder->sharedMesh->vertices) top = std::max(top, v.y);
        return top;
    }

    // Every part of `floor` has the storey height, door height and thicknesses of `s`.
    static void ExpectBuiltWith(const FloorController& floor, const BuildSettings& s) {
        EXPECT_EQ(floor.buildSettings, s);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes
        // on to its next step. The checks below rely on there being two rooms.
        ASSERT_EQ(floor.allRoomSpaces.size(), 2u);
        for (const auto& space : floor.allRoomSpaces) {
            const auto* room = dynamic_cast<const ProceduralRoom*>(space.get());
            ASSERT_TRUE(room);
            EXPECT_NEAR(Top(room->separateWallsList.at(0).get()), s.wallsHeight, 1e-4f);
            // 4 m x 3 m rooms: the inner contour is the outline shrunk by the wall thickness.
            const auto& inner = room->InnerRoomPoints();
            ASSERT_EQ(inner.size(), 4u);
            // Corners 0 and 2 are opposite, so their distance is the diagonal, which does not
            // depend on the corner the contour starts from or on its winding. With a thickness of
            // 0.1 the inner room is 3.8 x 2.8 and the diagonal about 4.72.
            EXPECT_NEAR(engine::Distance(inner[0], inner[2]),
                        engine::Distance(engine::Vector3(0),
                                         engine::Vector3(4 - 2 * s.interiorWallThickness, 0,
                                                         3 - 2 * s.interiorWallThickness)),
                        1e-3f);
        }
        int doors = 0;
        for (const auto& opening : floor.allOpenings) {
            EXPECT_FLOAT_EQ(opening->wallsHeight, s.wallsHeight);
            EXPECT_FLOAT_EQ(opening->thickness, s.windowsThickness);
            // Windows share the wall height and thickness checks above, but their own height is
            // not tested here.
            if (opening->type != ItemType::Door) continue;
            ++doors;
            // A door cannot be taller than its wall: with doorsHeight 2.0 and wallsHeight 2.4 the
            // result is 2.0, and a door setting above the wall height would be cut to the wall.
            EXPECT_FLOAT_EQ(opening->height, std::min(s.doorsHeight, s.wallsHeight));
        }
        EXPECT_EQ(doors, 1);
        EXPECT_NEAR(Top(floor.building->wallsMf.get()), s.wallsHeight, 1e-4f);
        const auto& outer = floor.building->BuildingContoursOuter();
        ASSERT_TRUE(outer);
        float minX = 1e9f;
        for (const auto& p : outer->front()) minX = std::min(minX, p.x);
        // The rooms begin at x = -4 and the exterior wall is added outwards, so a thickness of 0.2
        // puts the leftmost outer point at -4.2.
        EXPECT_NEAR(minX, -4.0f - s.exteriorWallThickness, 1e-3f);
        EXPECT_FLOAT_EQ(floor.roof->roofMf->transform()->localPosition.y, s.wallsHeight);
        EXPECT_EQ(floor.roof->config.type, s.roof.type);
    }
};

// The door height stays below the wall height, so the cap in ExpectBuiltWith does not hide a wrong
// door setting. The inner and outer thicknesses differ, so a mix-up between them shows.
BuildSettings Custom() {
    BuildSettings s;
    s.wallsHeight = 2.4f;
    s.doorsHeight = 2.0f;
    s.interiorWallThickness = 0.1f;
    s.exteriorWallThickness = 0.2f;
    s.windowsThickness = 0.08f;
    s.roof = RoofConfig(RoofType::Gabled, 0.1f, 0.3f);
    return s;
}

}  // namespace

// Two 4 m x 3 m rooms side by side from x = -4, a door between them, windows outside.
TEST_F(FloorControllerTest, AStoreyIsBuiltWithTheSettingsItIsGiven) {
    const auto plan = Tovrin::GridPlan(2, 0);
    // Other values on the application controller: no part of the build may read them.
    GameObject::Create("App")->AddComponent<AppController>([](AppController& a) {
        a.wallsHeight = 3.3f;
        a.doorsHeight = 2.9f;
        a.roof = RoofConfig(RoofType::Hipped, 0.3f, 0.0f);
    });
    FloorController* floor = Tovrin::CreateFloorContainer("Floor_0", nullptr, 0.0f);
    floor->BuildFloor(plan.floors->front(), true, Custom());
    ExpectBuiltWith(*floor, Custom());
}

// Covers both fallbacks in turn: with no AppController in the scene the storey uses
// DefaultBuildSettings, and with one it takes that controller's fields.
TEST_F(FloorControllerTest, WithoutSettingsAStoreyTakesTheControllersAtTheStart) {
    const auto plan = Tovrin::GridPlan(2, 0);
    FloorController* floor = Tovrin::CreateFloorContainer("Floor_0", nullptr, 0.0f);
    floor->BuildFloor(plan.floors->front(), true);
    ExpectBuiltWith(*floor, DefaultBuildSettings);

    // Starts the second half from a fresh scene. The old `floor` pointer is not used after this
    // and is assigned again below.
    Application::Reset();
    auto* app = GameObject::Create("App")->AddComponent<AppController>();
    const BuildSettings custom = Custom();
    // The fields are copied one by one. A setting that Custom() changes but that is not copied
    // here makes the buildSettings comparison fail.
    app->wallsHeight = custom.wallsHeight;
    app->doorsHeight = custom.doorsHeight;
    app->interiorWallThickness = custom.interiorWallThickness;
    app->exteriorWallThickness = custom.exteriorWallThickness;
    app->windowsThickness = custom.windowsThickness;
    app->roof = custom.roof;
    floor = Tovrin::CreateFloorContainer("Floor_0", nullptr, 0.0f);
    floor->BuildFloor(plan.floors->front(), true);
    ExpectBuiltWith(*floor, custom);
}

// A file may carry fewer directions than positions: the points past the list cut their holes
// and get no door object, and nothing reads past the list's end.
TEST_F(FloorControllerTest, DirectionsShorterThanPositionsStopAtTheirEnd) {
    using namespace plan_texts;
    const std::string doors = "{\"type\": \"Door\", \"width\": 0.9, \"normalizedPositions\": [" +
                              Point(2, 0) + "," + Point(2, 3) + "," + Point(0, 1.5f) +
                              "], \"directions\": [{\"x\": 1, \"y\": 0, \"z\": 0}]}";
    auto plan =
        DataModel::DeserializeFloorMapJsonFile(Plan({Floor(Rect("A", 0, 0, 4, 3) + "," + doors)}));
    FloorController* floor = Tovrin::CreateFloorContainer("Floor_0", nullptr, 0.0f);
    floor->BuildFloor(plan.floors->front(), true, Custom());

    // Three positions but one direction: one door object, while the building still lists all three
    // openings.
    EXPECT_EQ(floor->allOpenings.size(), 1u);
    EXPECT_EQ(floor->building->Openings()->size(), 3u);
    ASSERT_EQ(floor->allRoomSpaces.size(), 1u);
    const auto* room = dynamic_cast<const ProceduralRoom*>(floor->allRoomSpaces[0].get());
    ASSERT_TRUE(room);
    int holes = 0;
    for (const auto& w : room->roomWalls) holes += w.holes;
    EXPECT_EQ(holes, 3);
}

// A door stored without directions cuts its hole but gets no door object; the storey hands out
// the material controllers of its rooms, then of its outside areas, in build order.
TEST_F(FloorControllerTest, DoorWithoutDirectionsAndMaterialControllers) {
    using namespace plan_texts;
    const std::string doorWithout =
        "{\"type\": \"Door\", \"width\": 0.9, "
        "\"normalizedPositions\": [" +
        Point(4, 1.5f) + "]}";
    const std::string doorWith = "{\"type\": \"Door\", \"width\": 0.9, \"normalizedPositions\": [" +
                                 Point(2, 3) +
                                 "], \"directions\": [{\"x\": 1, \"y\": 0, \"z\": 0}]}";
    // The garden comes first in the file, yet its controller is expected last, so the order
    // follows the kind of space and not the file. It spans z = 5 to 8, clear of both rooms.
    const std::string garden =
        Item("Outside", {Point(0, 5), Point(4, 5), Point(4, 8), Point(0, 8)}, "Garden");
    auto plan = DataModel::DeserializeFloorMapJsonFile(
        Plan({Floor(garden + "," + Rect("A", 0, 0, 4, 3) + "," + Rect("B", 4, 0, 7, 3) + "," +
                    doorWithout + "," + doorWith)}));
    std::vector<std::string> logs;
    auto token =
        RCLogger::OnLog.Add([&](const std::string& m, RCLogger::LogCategory c, RCLogger::LogType) {
            // Only the Interior category is kept, so messages of other categories do not disturb
            // the exact comparison at the end.
            if (c == RCLogger::LogCategory::Interior) logs.push_back(m);
        });
    FloorController* floor = Tovrin::CreateFloorContainer("Floor_0", nullptr, 0.0f);
    floor->BuildFloor(plan.floors->front(), true, Custom());

    EXPECT_EQ(floor->allOpenings.size(), 1u) << "only the door with a direction gets an object";
    EXPECT_EQ(floor->building->Openings()->size(), 2u);
    ASSERT_EQ(floor->allRoomSpaces.size(), 2u);
    int holes[2] = {0, 0};
    for (int r = 0; r < 2; ++r) {
        const auto* room = dynamic_cast<const ProceduralRoom*>(floor->allRoomSpaces[r].get());
        ASSERT_TRUE(room);
        for (const auto& w : room->roomWalls) holes[r] += w.holes;
    }
    // Room A spans x = 0 to 4 and z = 0 to 3, so (4, 1.5) and (2, 3) both lie on its outline. Room
    // B starts at x = 4 and touches only the first.
    EXPECT_EQ(holes[0], 2) << "both doors stand on room A";
    EXPECT_EQ(holes[1], 1) << "the door without directions stands between A and B";

    const std::vector<SpaceMaterialController*> controllers = floor->GetSpaceMaterialControllers();
    ASSERT_EQ(controllers.size(), 3u);
    EXPECT_EQ(controllers[0]->gameObject(), floor->allRoomSpaces[0]->gameObject());
    EXPECT_EQ(controllers[1]->gameObject(), floor->allRoomSpaces[1]->gameObject());
    EXPECT_EQ(controllers[2]->gameObject(), floor->allOutsideSpaces.at(0)->gameObject());
    // A room's controller reaches its four walls; the garden's has a floor only.
    EXPECT_NO_THROW(controllers[0]->GetSeparateWall(3));
    EXPECT_THROW(controllers[0]->GetSeparateWall(4), std::out_of_range);
    EXPECT_TRUE(controllers[2]->floor);
    EXPECT_FALSE(controllers[2]->walls);
    RCLogger::OnLog.Remove(token);
    // One message is expected for the whole test, so the build itself must log nothing under
    // Interior. The 3 is two rooms plus one garden.
    EXPECT_EQ(logs, std::vector<std::string>{"GetRoomMaterialControllers list 3"});
}

TEST_F(FloorControllerTest, AStoreyUsesTheControllerAndGridItIsHanded) {
    // Creation order matters: `first` must exist before `handed`, so that the scene lookup and the
    // handed pointer give different answers.
    auto* first = GameObject::Create("First")->AddComponent<AppController>();
    auto* handed = GameObject::Create("Handed")->AddComponent<AppController>();
    FloorController* own = Tovrin::CreateFloorContainer("Floor_0", nullptr, 0.0f, handed);
    EXPECT_EQ(own->building->appController.get(), handed);
    EXPECT_EQ(own->roof->appController.get(), handed);
    // Not handed one, the storey finds the first in the scene.
    FloorController* found = Tovrin::CreateFloorContainer("Floor_1", nullptr, 0.0f);
    EXPECT_EQ(found->building->appController.get(), first);
    EXPECT_EQ(found->roof->appController.get(), first);

    // A grid twice the shipped one places the stored points twice as far out.
    EXPECT_EQ(found->GetGrid(), &FloorController::DefaultGrid());
    auto* wide = GameObject::Create("Grid")->AddComponent<Grid>([](Grid& g) {
        g.ApplySceneDefaults();
        g.referenceBounds = engine::Bounds(engine::Vector3(0.0f), engine::Vector3(100, 0, 100));
    });
    // The grid has to be set before BuildFloor, which turns the stored points into positions while
    // it builds.
    own->grid = wide;
    const auto plan = Tovrin::GridPlan(2, 0);
    own->BuildFloor(plan.floors->front(), true, DefaultBuildSettings);
    ASSERT_EQ(own->allRoomSpaces.size(), 2u);
    float minX = 1e9f;
    for (const auto& space : own->allRoomSpaces)
        for (const auto& p : space->Points()) minX = std::min(minX, p.x);
    // The leftmost room corner is at -4 on the shipped grid, and doubling the bounds moves it to
    // -8.
    EXPECT_NEAR(minX, -8.0f, 1e-3f);
}
