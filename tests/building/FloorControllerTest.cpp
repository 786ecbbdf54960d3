#include <gtest/gtest.h>

#include <algorithm>

#include "app/BuildingTemplates.h"
#include "app/GridPlan.h"
#include "building/FloorController.h"
#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

using namespace Corvane::Designer;
using engine::Application;
using engine::GameObject;
using ItemType = DataModel::FloorMapItemType;

namespace {

class FloorControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override {
        Application::Reset();
        Corvane::Events::GameEditorEvents::ClearAll();
    }

    static float Top(const engine::MeshFilter* holder) {
        float top = -1e9f;
        for (const auto& v : holder->sharedMesh->vertices) top = std::max(top, v.y);
        return top;
    }

    // Every part of `floor` has the storey height, door height and thicknesses of `s`.
    static void ExpectBuiltWith(const FloorController& floor, const BuildSettings& s) {
        EXPECT_EQ(floor.buildSettings, s);
        ASSERT_EQ(floor.allRoomSpaces.size(), 2u);
        for (const auto& space : floor.allRoomSpaces) {
            const auto* room = dynamic_cast<const ProceduralRoom*>(space.get());
            ASSERT_TRUE(room);
            EXPECT_NEAR(Top(room->separateWallsList.at(0).get()), s.wallsHeight, 1e-4f);
            // 4 m x 3 m rooms: the inner contour is the outline shrunk by the wall thickness.
            const auto& inner = room->InnerRoomPoints();
            ASSERT_EQ(inner.size(), 4u);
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
            if (opening->type != ItemType::Door) continue;
            ++doors;
            EXPECT_FLOAT_EQ(opening->height, std::min(s.doorsHeight, s.wallsHeight));
        }
        EXPECT_EQ(doors, 1);
        EXPECT_NEAR(Top(floor.building->wallsMf.get()), s.wallsHeight, 1e-4f);
        const auto& outer = floor.building->BuildingContoursOuter();
        ASSERT_TRUE(outer);
        float minX = 1e9f;
        for (const auto& p : outer->front()) minX = std::min(minX, p.x);
        EXPECT_NEAR(minX, -4.0f - s.exteriorWallThickness, 1e-3f);
        EXPECT_FLOAT_EQ(floor.roof->roofMf->transform()->localPosition.y, s.wallsHeight);
        EXPECT_EQ(floor.roof->config.type, s.roof.type);
    }
};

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

TEST_F(FloorControllerTest, WithoutSettingsAStoreyTakesTheControllersAtTheStart) {
    const auto plan = Tovrin::GridPlan(2, 0);
    FloorController* floor = Tovrin::CreateFloorContainer("Floor_0", nullptr, 0.0f);
    floor->BuildFloor(plan.floors->front(), true);
    ExpectBuiltWith(*floor, DefaultBuildSettings);

    Application::Reset();
    auto* app = GameObject::Create("App")->AddComponent<AppController>();
    const BuildSettings custom = Custom();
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
