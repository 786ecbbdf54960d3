/*
 * Checks how interior project JSON turns into InteriorProjectV2 records and back. The reading
 * tests pass literal text to DeserializeInteriorJsonFile, which gives a project, nothing for empty
 * or null text, or a JsonReadError for text it cannot read. It accepts two shapes, one with a
 * floors list and one with furniture and rooms at the top level, and both arrive as levels in
 * project->floors. The remaining tests cover the lookup of a level by its id and a round trip
 * through SerializeInteriorProject.
 */
#include <gtest/gtest.h>

#include "data/InteriorJson.h"

using namespace Corvane::Designer::DataModel;
using engine::Vector3;

TEST(InteriorJson, ReadsTheCurrentForm) {
    auto project = DeserializeInteriorJsonFile(R"({
  "version": "v2",
  "title": "Flat",
  "floorMapFile": "Flat plan",
  "floors": [
    {
      "floorUniqueId": "f1",
      "sceneObjects": [
        {
          "prefabName": "Bed_Double",
          "materialVariantName": "Oak",
          "colorVariant": {"r": 1, "g": 0.5, "b": 0.25, "a": 1},
          "position": {"x": 1, "y": 0, "z": 2, "magnitude": 2.236068},
          "rotation": {"x": 0, "y": 90, "z": 0},
          "scale": {"x": 1, "y": 1, "z": 1}
        }
      ],
      "roomSettings": [
        {
          "floorMapItemId": 2,
          "wall": "",
          "floor": "Parquet",
          "separateWallTextureSettings": [{"materialName": "Brick", "tiling": 2}],
          "floorTextureSetting": {"materialName": "Parquet", "tiling": 1.5}
        }
      ]
    }
  ],
  "settings": {"exteriorWallMat": "Render", "roofTextureSetting": {"materialName": "Tiles", "tiling": 3}}
})");
    // ASSERT ends the test here, since the lines below dereference the result.
    ASSERT_TRUE(project);
    EXPECT_EQ(project->title, "Flat");
    ASSERT_EQ(project->floors->size(), 1u);
    const InteriorLevel& level = project->floors->front();
    const SceneObject& bed = level.sceneObjects->at(0);
    EXPECT_EQ(bed.prefabName, "Bed_Double");
    EXPECT_EQ(bed.colorVariant, engine::Color(1, 0.5f, 0.25f, 1));
    // The JSON also holds a derived "magnitude", the square root of 1 + 0 + 4, or 2.236068.
    // Reading must pass over it and take only x, y and z.
    EXPECT_EQ(bed.position, Vector3(1, 0, 2));
    EXPECT_EQ(bed.rotation, Vector3(0, 90, 0));
    const RoomSetting& room = level.roomSettings->at(0);
    EXPECT_EQ(room.floorMapItemId, 2);
    // A key with an empty string and an absent key stay distinct: wall is "", while ceiling, which
    // the text lacks, has no value.
    EXPECT_EQ(room.wall, "");
    EXPECT_FALSE(room.ceiling);
    EXPECT_EQ(*room.separateWallTextureSettings,
              (std::vector<TextureSetting>{TextureSetting("Brick", 2)}));
    EXPECT_EQ(room.floorTextureSetting, TextureSetting("Parquet", 1.5f));
    EXPECT_EQ(room.ceilingTextureSetting, TextureSetting{});
    EXPECT_EQ(project->settings.exteriorWallMat, "Render");
    EXPECT_EQ(project->settings.roofTextureSetting, TextureSetting("Tiles", 3));
}

TEST(InteriorJson, ReadsTheOldFormAsOneLevel) {
    // The body has no outer braces, so a case can put its own keys in front before closing the
    // object.
    const char* oldBody = R"(
  "title": "Old flat",
  "floorMapFile": "Old plan",
  "sceneObjects": [{"prefabName": "Sofa_Corner"}, {"prefabName": "Table_Coffee"}],
  "roomSettings": [{"floorMapItemId": 1, "ceiling": "White"}],
  "buildingSetting": {"roofMat": "Slate"})";
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"no floors key", std::string("{") + oldBody + "}"},
        {"empty floors", std::string(R"({"version": "v2", "floors": [],)") + oldBody + "}"},
    };
    for (const auto& c : cases) {
        auto project = DeserializeInteriorJsonFile(c.text);
        ASSERT_TRUE(project) << c.name;
        // The first case has no version key at all, so the reader itself must supply "v2".
        EXPECT_EQ(project->version, "v2") << c.name;
        EXPECT_EQ(project->title, "Old flat") << c.name;
        EXPECT_EQ(project->floorMapFile, "Old plan") << c.name;
        EXPECT_EQ(project->settings.roofMat, "Slate") << c.name;
        ASSERT_TRUE(project->floors && project->floors->size() == 1) << c.name;
        const InteriorLevel& level = project->floors->front();
        EXPECT_FALSE(level.floorUniqueId) << c.name;
        ASSERT_TRUE(level.sceneObjects) << c.name;
        ASSERT_EQ(level.sceneObjects->size(), 2u) << c.name;
        EXPECT_EQ(level.sceneObjects->at(1).prefabName, "Table_Coffee") << c.name;
        EXPECT_EQ(level.roomSettings->at(0).ceiling, "White") << c.name;
    }
}

TEST(InteriorJson, NoTextGivesNoProjectAndBadTextThrows) {
    EXPECT_FALSE(DeserializeInteriorJsonFile(""));
    EXPECT_FALSE(DeserializeInteriorJsonFile("null"));
    EXPECT_THROW(DeserializeInteriorJsonFile(R"({"title": )"), JsonReadError);
    // This text is well-formed JSON, but floors is an object where a list is needed, which must
    // throw just as the truncated text above does.
    EXPECT_THROW(DeserializeInteriorJsonFile(R"({"floors": {}})"), JsonReadError);
}

TEST(InteriorProjectV2, GetInteriorLevelByUniqueId) {
    InteriorLevel first{"a", MakeList<SceneObject>({SceneObject{}}), MakeList<RoomSetting>()};
    InteriorLevel second{"b", MakeList<SceneObject>(), {}};
    InteriorProjectV2 project;
    project.floors = MakeList({first, second});

    EXPECT_EQ(project.GetInteriorLevelByUniqueId("b"), second);
    // An unknown id gives a default level instead of an exception, so a caller recognises the miss
    // by the unset id.
    InteriorLevel unknown = project.GetInteriorLevelByUniqueId("c");
    EXPECT_FALSE(unknown.floorUniqueId);
    EXPECT_FALSE(unknown.sceneObjects);
    EXPECT_FALSE(unknown.roomSettings);
    EXPECT_EQ(InteriorProjectV2{}.GetInteriorLevelByUniqueId("a"), InteriorLevel{}) << "no floors";
}

// What the interior scene writes reads back as the same project, in either case of a level
// without furniture, with odd values kept exactly.
TEST(InteriorJson, WrittenProjectsReadBackUnchanged) {
    SceneObject bed;
    bed.prefabName = "Bed";
    bed.colorVariant = engine::Color(1, 0.5f, 0.25f, 1);
    // 1.25 has an exact binary form but -3.1 has not, so the writer must print enough digits for
    // the same float to come back.
    bed.position = Vector3(1.25f, 0, -3.1f);
    bed.rotation = Vector3(0, 270, 0);
    bed.scale = Vector3(1);
    InteriorProjectV2 project;
    project.version = "v2";
    project.title = "Flat \xC3\xA9t\xC3\xA9";
    project.floorMapFile = "Flat";
    // The first level has an empty room list and the second has none, so both forms pass through
    // the writer and reader.
    project.floors = MakeList<InteriorLevel>({{"f1", MakeList({bed, bed}), MakeList<RoomSetting>()},
                                              {"f2", MakeList<SceneObject>(), {}}});

    const std::string text = SerializeInteriorProject(project);
    EXPECT_NE(text.find("\n  \"floors\": [\n"), std::string::npos) << "indented:\n" << text;
    EXPECT_LT(text.find("\"prefabName\""), text.find("\"position\"")) << "keys in field order";
    auto back = DeserializeInteriorJsonFile(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, project);
}
