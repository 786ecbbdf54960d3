/*
 * Checks how a room's material settings reach its renderers and how they read back. The fixture
 * builds a small room of floor, ceiling and three walls, and hands the renderers to the controller
 * under test. Each test then applies settings through that controller and compares material names
 * and tiling with what the renderers and getters report.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "building/SpaceMaterialController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"

using namespace Corvane::Designer;
using DataModel::TextureSetting;
using engine::GameObject;
using engine::MaterialLibrary;
using engine::MeshRenderer;

namespace {
class SpaceMaterialControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears the previous scene first, because the table test below also calls SetUp by hand,
        // with no TearDown in between.
        engine::Application::Reset();
        GameObject* room = GameObject::Create("Room");
        auto part = [&](const std::string& name, engine::Transform* parent) {
            GameObject* go = GameObject::Create(name, parent);
            go->AddComponent<engine::MeshFilter>();
            return go->AddComponent<MeshRenderer>();
        };
        MeshRenderer* walls = part("Walls", room->transform());
        // Creates Wall0 to Wall2 as children of Walls, so valid separate wall indices are 0 to 2.
        for (int i = 0; i < 3; ++i) part("Wall" + std::to_string(i), walls->transform());
        MeshRenderer* floor = part("Floor", room->transform());
        MeshRenderer* ceiling = part("Ceiling", room->transform());
        // The callback captures locals of SetUp by reference, so it may only run before SetUp
        // returns.
        c = room->AddComponent<SpaceMaterialController>([&](SpaceMaterialController& m) {
            m.walls = walls;
            m.floor = floor;
            m.ceiling = ceiling;
        });
    }
    void TearDown() override { engine::Application::Reset(); }

    // A null renderer and one without a material both give "(none)", so a row can expect a missing
    // material as plain text. Returning std::string makes EXPECT_EQ compare characters, not
    // pointers.
    static std::string NameOf(const MeshRenderer* r) {
        return r && r->sharedMaterial() ? r->sharedMaterial()->name : "(none)";
    }

    // Points into the current scene and is replaced by each SetUp call, so don't keep a copy
    // across one.
    SpaceMaterialController* c = nullptr;
};
}  // namespace

TEST_F(SpaceMaterialControllerTest, RoomSettingsApplyByTheirFolders) {
    struct Row {
        const char* name;
        DataModel::RoomSetting setting;
        const char *floor, *ceiling, *wall0;
        float floorTiling;
    };
    // The ceiling is Plaster in every setting, which shows that it still applies when the floor
    // and wall names are unknown. An empty perWall leaves the per-wall list unset.
    auto setting = [](std::optional<std::string> floor, TextureSetting floorTs,
                      std::optional<std::string> wall, std::vector<TextureSetting> perWall = {}) {
        DataModel::RoomSetting s;
        s.floor = std::move(floor);
        s.floorTextureSetting = std::move(floorTs);
        s.wall = std::move(wall);
        s.ceiling = "Plaster";
        if (!perWall.empty()) s.separateWallTextureSettings = DataModel::MakeList(perWall);
        return s;
    };
    const Row rows[] = {
        {"plain floor name", setting("Carpet", {}, "Brick"), "Carpet", "Plaster", "Brick", 1},
        {"only an outside material of that name", setting("Grass", {}, {}), "Grass", "Plaster",
         "(none)", 1},
        {"texture setting wins over the plain name",
         setting("Carpet", TextureSetting("Tiles", 2.5f), {}, {TextureSetting("Sage", 2)}), "Tiles",
         "Plaster", "Sage", 2.5f},
        {"unknown names change nothing", setting("Nope", {}, "Nope"), "(none)", "Plaster", "(none)",
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Gives each row a fresh room; otherwise a "(none)" expectation could meet a material left
        // by the row before.
        SetUp();
        c->SetRoomSetting(row.setting);
        EXPECT_EQ(NameOf(c->floor.get()), row.floor);
        EXPECT_EQ(NameOf(c->ceiling.get()), row.ceiling);
        EXPECT_EQ(NameOf(c->GetSeparateWall(0)), row.wall0);
        EXPECT_FLOAT_EQ(c->GetFloorTextureSettings().tiling, row.floorTiling);
    }
    // Tiling scales this room's own copy, never the shared library material.
    SetUp();
    // No plain floor name is given, so Tiles comes from the texture setting alone; tiling 3
    // becomes scale (3, 3) on the room's copy.
    c->SetRoomSetting(setting({}, TextureSetting("Tiles", 3), {}));
    EXPECT_EQ(c->floor->sharedMaterial()->GetTextureScale("_BumpMap"), engine::Vector2(3, 3));
    EXPECT_EQ(MaterialLibrary::Get("Floor/Tiles")->GetTextureScale("_BumpMap"),
              engine::Vector2(1, 1));
}

TEST_F(SpaceMaterialControllerTest, PerWallSettingsAndTheWallList) {
    EXPECT_FLOAT_EQ(c->GetCeilingTextureSettings().tiling, 1) << "never set reads as 1";
    c->SetWallMaterialTiling(2, 4);
    // Stops the test here if the list is shorter, since the next lines index into it. Only wall 2
    // was set, so entry 0 has no name and tiling 1.
    ASSERT_EQ(c->separateWallMatSettings->size(), 3u);
    EXPECT_FALSE((*c->separateWallMatSettings)[0].materialName);
    EXPECT_FLOAT_EQ((*c->separateWallMatSettings)[0].tiling, 1);
    EXPECT_FLOAT_EQ(c->GetInteriorWallTextureSettings(2).tiling, 4);

    // One call covers all three walls and also records the name per wall, which is why entry 1 of
    // the saved list reads Stone.
    c->ApplyInteriorWallMaterial(MaterialLibrary::Get("Wall/Stone"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(NameOf(c->GetSeparateWall(i)), "Stone");
    const DataModel::RoomSetting saved = c->GetRoomSetting();
    EXPECT_EQ(saved.separateWallTextureSettings, c->separateWallMatSettings) << "the same list";
    EXPECT_EQ(saved.separateWallTextureSettings->at(1).materialName, "Stone");
    // Index 3 is one past the last wall. The exception is caught by hand so its text can be
    // compared, and ADD_FAILURE reports the case where nothing is thrown.
    try {
        c->GetSeparateWall(3);
        ADD_FAILURE() << "no wall 3";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(),
                     "Trying to allocate a material to wall id:3 but this wall cannot be found");
    }
}
