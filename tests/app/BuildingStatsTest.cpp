/*
 * Builds houses from plan texts or a generated plan and checks the figures reported about them:
 * rooms, walls, holes, outline and roof. Stats takes a text through parsing, building and
 * reporting, and the small helpers sum or sort the resulting JSON so that no test depends on the
 * order of the walls. The expected lengths follow from the thickness settings: a room's walls
 * stand inside its outline, exterior walls outside the outline of the floor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/BuildingStats.h"
#include "app/GridPlan.h"
#include "app/PlanBuilder.h"
#include "data/FloorMapJson.h"
#include "engine/core/Application.h"
#include "support/PlanTexts.h"

using namespace Corvane::Designer;
using nlohmann::json;
using namespace plan_texts;

namespace {
json Stats(const std::string& text) {
    // The engine's state is global, so it is reset before the build and again after it; the report
    // is already parsed into plain values by the second reset.
    engine::Application::Reset();
    auto plan = DataModel::DeserializeFloorMapJsonFile(text);
    auto built = Tovrin::BuildPlan(plan);
    json out = json::parse(Tovrin::BuildingStatsJson(plan, built));
    engine::Application::Reset();
    return out;
}

// A window of 1 m at the world point (x, z), facing along +z.
std::string Window(float x, float z) {
    return "{\"type\": \"Window\", \"width\": 1.0, \"normalizedPositions\": [" + Point(x, z) +
           "], \"directions\": [{\"x\": 0, \"y\": 0, \"z\": 1}]}";
}

int Holes(const json& walls) {
    int holes = 0;
    for (const auto& w : walls) holes += w["holes"].get<int>();
    return holes;
}

std::vector<double> Lengths(const json& walls) {
    std::vector<double> out;
    for (const auto& w : walls) out.push_back(w["length"].get<double>());
    // Sorted because the order of walls in the report is not part of what the tests promise. A
    // room of 4 by 3 then always reads as its two short walls followed by its two long ones.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST(BuildingStatsTest, TwoRoomsWithADoorBetweenThem) {
    const std::string door = "{\"type\": \"Door\", \"width\": 0.9, \"normalizedPositions\": [" +
                             Point(4, 1.5f) +
                             "], \"directions\": [{\"x\": 0, \"y\": 0, \"z\": 1}]}";
    // The settings are storey height 2.5, roof type 1 (hipped), exterior walls 0.2 thick and
    // interior walls 0.1 thick.
    json s = Stats(
        Plan({Floor(Rect("Living", 0, 0, 4, 3) + "," + Rect("Kitchen", 4, 0, 7, 3) + "," + door)},
             Settings(2.5f, 1, 0.2f, 0.1f)));
    const json& f = s["floors"][0];
    ASSERT_EQ(f["rooms"].size(), 2u);
    EXPECT_EQ(f["rooms"][0]["name"], "Living");
    EXPECT_DOUBLE_EQ(f["rooms"][0]["area"].get<double>(), 12.0);
    // Each wall loses the interior thickness of 0.1 at both ends: 4 - 0.2 = 3.8 and 3 - 0.2 = 2.8.
    EXPECT_EQ(Lengths(f["rooms"][0]["walls"]), (std::vector<double>{2.8, 2.8, 3.8, 3.8}));
    for (const auto& room : f["rooms"]) {
        int holes = 0;
        for (const auto& w : room["walls"]) holes += w["holes"].get<int>();
        EXPECT_EQ(holes, 1) << "the shared door is cut into both rooms";
    }
    // The door at (4, 1.5) lies on the edge both rooms share. It makes a hole in each room's wall
    // but stays a single opening in the report.
    EXPECT_EQ(f["openings"].size(), 1u);
    // The rooms merge into an outline of 7 by 3, which grows by 0.2 on each side to 7.4 by 3.4.
    // The shared edge at x = 4 gets no exterior wall.
    EXPECT_EQ(Lengths(f["exteriorWalls"]), (std::vector<double>{3.4, 3.4, 7.4, 7.4}));
    // The points (4, 0) and (4, 3), where the rooms meet, lie on straight edges and are gone from
    // the merged outline, which leaves four corners.
    EXPECT_EQ(f["outline"][0].size(), 4u);
    EXPECT_EQ(f["roof"]["type"], "Hipped");
    // Roof edge 3.4 + 2 x 0.2 wide: ridge (3.8 / 2) tan 25 above the 0.2 border.
    EXPECT_NEAR(f["roof"]["top"].get<double>(), 1.9 * std::tan(25 * M_PI / 180) + 0.2, 1e-3);
    EXPECT_GT(f["mesh"]["triangles"].get<int>(), 0);
}

TEST(BuildingStatsTest, StoreysStackWithTheRoofOnTop) {
    const std::string floor = Floor(Rect("Room", 0, 0, 4, 3));
    json s = Stats(Plan({floor, floor, floor}, Settings(2.8f, 2)));
    ASSERT_EQ(s["floors"].size(), 3u);
    // Roof type 2 is gabled, and it applies to the top storey only; the storeys below report a
    // flat roof whatever the setting says.
    const char* roofs[] = {"Flat", "Flat", "Gabled"};
    for (int i = 0; i < 3; ++i) {
        const json& f = s["floors"][i];
        EXPECT_NEAR(f["height"].get<double>(), 2.8 * i, 1e-4);
        EXPECT_EQ(f["roof"]["type"], roofs[i]);
        EXPECT_GT(f["roof"]["triangles"].get<int>(), 0) << "lower storeys get a flat slab";
    }
    // The slabs lie below the floor of the storey above, clear of its plane.
    for (int i = 0; i < 2; ++i) {
        // The top of a lower slab is negative, between 0.005 and 0.05 under the plane above. At
        // zero or higher it would touch or pierce that storey's floor.
        EXPECT_LT(s["floors"][i]["roof"]["top"].get<double>(), -0.005) << i;
        EXPECT_GT(s["floors"][i]["roof"]["top"].get<double>(), -0.05) << i;
    }
    EXPECT_GT(s["floors"][2]["roof"]["top"].get<double>(), 0.5);
}

TEST(BuildingStatsTest, EveryPolygonAUserCanMakeBuildsOrIsSkipped) {
    std::vector<std::string> circle;
    // A circle of radius 3 round (10, 10), well away from the normal room, which ends at x = -6
    // and z = -7.
    for (int i = 0; i < 200; ++i) {
        float a = static_cast<float>(i) * 2.0f * 3.14159265f / 200.0f;
        circle.push_back(Point(10 + 3 * std::cos(a), 10 + 3 * std::sin(a)));
    }
    struct Row {
        const char* name;
        std::string item;
        // Whether the item must appear in the report at all, as a room, an outside area or an
        // opening.
        bool built;
    };
    // What decides is whether an area can be made from the points. Repeated or collinear points
    // still leave a shape, and so do crossings and spikes, while three points on one line enclose
    // nothing. A coordinate or width that is not a finite number drops the whole item, not just
    // the bad point.
    const Row rows[] = {
        {"duplicate points",
         Item("Room",
              {Point(0, 0), Point(0, 0), Point(4, 0), Point(4, 0), Point(4, 3), Point(0, 3)}),
         true},
        {"collinear run",
         Item("Room", {Point(0, 0), Point(2, 0), Point(4, 0), Point(4, 3), Point(0, 3)}), true},
        {"all on one line", Item("Room", {Point(0, 0), Point(2, 0), Point(4, 0)}), false},
        {"self-intersecting", Item("Room", {Point(0, 0), Point(4, 3), Point(4, 0), Point(0, 3)}),
         true},
        {"spike",
         Item("Room",
              {Point(0, 0), Point(4, 0), Point(4, 3), Point(2, 9), Point(2, 3), Point(0, 3)}),
         true},
        {"very thin", Rect("Thin", 0, 0, 6, 0.02f), true},
        {"200 corners", Item("Room", circle, "Round"), true},
        {"far outside",
         "{\"type\": \"Room\", \"normalizedPositions\": [{\"x\": 1e6, \"y\": 0, "
         "\"z\": 0}, {\"x\": 1e6, \"y\": 1, \"z\": 0}, {\"x\": -1e6, \"y\": 1, \"z\": 0}]}",
         true},
        {"not a number",
         Item("Room", {Point(0, 0), R"({"x": "NaN", "y": 0.5, "z": 0})", Point(4, 3)}), false},
        {"door with infinite width",
         "{\"type\": \"Door\", \"width\": \"Infinity\", "
         "\"normalizedPositions\": [" +
             Point(2, 0) + "]}",
         false},
        {"no points", "{\"type\": \"Outside\"}", false},
    };
    for (const Row& row : rows) {
        // Each bad item sits beside a normal room that must still be built.
        json s = Stats(
            Plan({Floor(Rect("Normal", -10, -10, -6, -7) + "," + row.item)}, Settings(3.0f, 1)));
        const json& f = s["floors"][0];
        // The items are of different types, so all three lists are added up: the normal room
        // counts 1 and a built item makes it 2.
        size_t items = f["rooms"].size() + f["outside"].size() + f["openings"].size();
        EXPECT_EQ(items, row.built ? 2u : 1u) << row.name;
        // The normal room comes first in the floor, so it is at index 0 whether or not the bad
        // item was built. Its size of 4 by 3 gives 12.
        EXPECT_EQ(f["rooms"][0]["area"].get<double>(), 12.0) << row.name;
    }
}

TEST(BuildingStatsTest, GeneratedGridPlanBuildsEveryRoomAndOpening) {
    // The plan comes from the generator and not from a text, so Stats cannot be used and its
    // resets are repeated here.
    engine::Application::Reset();
    auto plan = Tovrin::GridPlan(10, 1);
    auto built = Tovrin::BuildPlan(plan);
    json s = json::parse(Tovrin::BuildingStatsJson(plan, built));
    engine::Application::Reset();
    const json& f = s["floors"][0];
    EXPECT_EQ(f["rooms"].size(), 10u);
    // The expected number is taken from the plan itself, so it follows the generator if that
    // places more or fewer openings.
    EXPECT_EQ(f["openings"].size(), plan.floors->at(0).GetAllOpeningSpaces().size());
    // One outline means that all ten rooms join into a single building without courtyards.
    EXPECT_EQ(f["outline"].size(), 1u);
    EXPECT_EQ(f["roof"]["type"], "Hipped");
}

// Plans people draw that the sample houses do not hold, and what the built house must be: its
// exterior walls with their holes, the area of the outline with its courtyards and the plan
// area of the roof (outline grown by the wall and the overhang, courtyards shrunk by both).
TEST(BuildingStatsTest, ShellAndRoofOfDrawnPlansTable) {
    // Four rooms round an open courtyard of 3 by 3, from (3, 3) to (6, 6). The ground they cover
    // is 9 x 9 - 3 x 3 = 72.
    const std::string ring = Rect("S", 0, 0, 9, 3) + "," + Rect("N", 0, 6, 9, 9) + "," +
                             Rect("W", 0, 3, 3, 6) + "," + Rect("E", 6, 3, 9, 6);
    struct Row {
        const char* name;
        std::string spaces;
        int roofType;
        float exterior;
        std::vector<double> exteriorWalls;  // sorted lengths
        int exteriorHoles;
        double outlineArea;
        double roofArea;
        double roofTop;
    };
    const double tan25 = std::tan(25 * M_PI / 180);
    // With exterior walls of 0.1 the ring's outer side becomes 9 + 0.2 = 9.2 and the courtyard's 3
    // - 0.2 = 2.8. The roof adds an overhang of 0.2: 9 + 0.6 = 9.6 outside, 3 - 0.6 = 2.4 inside.
    // That leaves a band (9.6 - 2.4) / 2 = 3.6 wide, whose ridge rises over half of it, 1.8. In
    // the row of two separate rooms the roofs overlap by 0.3, yet each counts in full in the plan
    // area.
    const Row rows[] = {
        {"one room",
         Rect("Room", 0, 0, 4, 3),
         0,
         0.1f,
         {3.2, 3.2, 4.2, 4.2},
         0,
         12,
         4.6 * 3.6,
         0.2},
        // A 0.3 wide notch closes when the walls grow by 0.2: one wall runs across it and
        // takes the windows of both sides; the one inside the notch has no exterior wall.
        {"two rooms 0.3 apart under a third",
         Rect("A", 0, 0, 3, 3) + "," + Rect("B", 3.3f, 0, 6.3f, 3) + "," +
             Rect("C", 0, 3, 6.3f, 5) + "," + Window(1.5f, 0) + "," + Window(4.8f, 0) + "," +
             Window(3, 1.5f),
         0,
         0.2f,
         {5.4, 5.4, 6.7, 6.7},
         2,
         6.3 * 5 - 0.3 * 3,
         7.1 * 5.8,
         0.2},
        {"two rooms 0.3 apart",
         Rect("A", 0, 0, 3, 3) + "," + Rect("B", 3.3f, 0, 6.3f, 3),
         0,
         0.1f,
         {3.2, 3.2, 3.2, 3.2, 3.2, 3.2, 3.2, 3.2},
         0,
         18,
         2 * 3.6 * 3.6,
         0.2},
        // A 0.1 slit between two rooms leads into a 1 m wide pocket: the growing walls close
        // the slit and leave the pocket open, walled round and under an open roof.
        {"pocket behind a slit",
         Rect("A", 0, 0, 6, 2) + "," + Rect("B", 0, 2.1f, 2, 5) + "," + Rect("C", 3, 2, 6, 5) +
             "," + Rect("D", 2, 4, 3, 5),
         0,
         0.2f,
         {0.6, 0.6, 1.6, 1.6, 5.4, 5.4, 6.4, 6.4},
         0,
         27.8,
         6.8 * 5.8 - 0.2 * 1.2,
         0.2},
        {"courtyard, flat",
         ring,
         0,
         0.1f,
         {2.8, 2.8, 2.8, 2.8, 9.2, 9.2, 9.2, 9.2},
         0,
         72,
         9.6 * 9.6 - 2.4 * 2.4,
         0.2},
        {"courtyard, hipped",
         ring,
         1,
         0.1f,
         {2.8, 2.8, 2.8, 2.8, 9.2, 9.2, 9.2, 9.2},
         0,
         72,
         9.6 * 9.6 - 2.4 * 2.4,
         0.2 + 1.8 * tan25},
        {"courtyard, gabled",
         ring,
         2,
         0.1f,
         {2.8, 2.8, 2.8, 2.8, 9.2, 9.2, 9.2, 9.2},
         0,
         72,
         9.6 * 9.6 - 2.4 * 2.4,
         0.2 + 1.8 * tan25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        json s = Stats(Plan({Floor(row.spaces)}, Settings(3.0f, row.roofType, row.exterior)));
        const json& f = s["floors"][0];
        const std::vector<double> lengths = Lengths(f["exteriorWalls"]);
        // A different number of walls ends the test here, before the loop could read past the end
        // of the expected list.
        ASSERT_EQ(lengths.size(), row.exteriorWalls.size());
        for (size_t i = 0; i < lengths.size(); ++i)
            EXPECT_NEAR(lengths[i], row.exteriorWalls[i], 1e-3) << i;
        EXPECT_EQ(Holes(f["exteriorWalls"]), row.exteriorHoles);
        EXPECT_NEAR(f["outlineArea"].get<double>(), row.outlineArea, 1e-3);
        EXPECT_NEAR(f["roof"]["planArea"].get<double>(), row.roofArea, 1e-2);
        EXPECT_NEAR(f["roof"]["top"].get<double>(), row.roofTop, 1e-3);
    }
}

namespace {
// An opening item of `type` and `width` at the world point (x, z).
std::string OpeningAt(const std::string& type, float x, float z, float width) {
    // Unlike Window above, the item carries no directions, so these rows rest on the position and
    // the width alone.
    std::ostringstream s;
    s << "{\"type\": \"" << type << "\", \"width\": " << width << ", \"normalizedPositions\": ["
      << Point(x, z) << "]}";
    return s.str();
}

// (length, holes) of every wall of a room, sorted.
std::vector<std::pair<double, int>> WallHoles(const json& room) {
    // Lengths are rounded to a thousandth so that pairs can be compared exactly: 2.79998 turns
    // into 2800 / 1000, the same double as the literal 2.8.
    std::vector<std::pair<double, int>> out;
    for (const auto& w : room["walls"])
        out.emplace_back(std::round(w["length"].get<double>() * 1e3) / 1e3, w["holes"].get<int>());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

// Rooms people draw freely: every wall stands on its outline edge and every opening is cut into
// exactly one room wall. Interior walls 0.1 thick.
TEST(BuildingStatsTest, FreelyDrawnRoomsGetTheirWallsAndHoles) {
    using Walls = std::vector<std::pair<double, int>>;
    struct Row {
        const char* name;
        std::vector<std::string> room;  // corner points
        std::vector<std::string> openings;
        double area;
        Walls walls;
    };
    // The walls are those of the outline shrunk by 0.1, so edges can vanish and shapes can fall
    // apart. The 0.05 chamfer takes 0.05 x 0.05 / 2 = 0.00125 off the area but leaves no wall of
    // its own. The pinched room is two squares of 2 by 2 joined by a passage of 1 by 0.15, hence
    // 8.15; the passage is narrower than two walls, so only the squares get walls, 2 - 0.2 = 1.8
    // long. Walking round twice still covers 15, not 30.
    const Row rows[] = {
        {"short chamfer",
         {Point(0, 0), Point(4.95f, 0), Point(5, 0.05f), Point(5, 3), Point(0, 3)},
         {OpeningAt("Door", 2.5f, 3, 0.9f)},
         15 - 0.00125,
         {{2.8, 0}, {2.8, 0}, {4.8, 0}, {4.8, 1}}},
        {"sharp notch",
         {Point(0, 0), Point(5, 0), Point(5, 3), Point(3, 3), Point(2.5f, 1), Point(2, 3),
          Point(0, 3)},
         {OpeningAt("Window", 4, 3, 0.6f), OpeningAt("Window", 5, 1.5f, 0.6f)},
         14,
         // The tip squared off by the offset: a 0.156 wall.
         {{0.156, 0},
          {1.822, 0},
          {1.822, 1},
          {2.062, 0},
          {2.062, 0},
          {2.8, 0},
          {2.8, 1},
          {4.8, 0}}},
        {"window 0.1 from a corner",
         {Point(0, 0), Point(5, 0), Point(5, 3), Point(0, 3)},
         {OpeningAt("Window", 4.9f, 0, 0.1f)},
         15,
         {{2.8, 0}, {2.8, 0}, {4.8, 0}, {4.8, 1}}},
        {"pinched by its walls",
         {Point(0, 0), Point(2, 0), Point(2, 0.9f), Point(3, 0.9f), Point(3, 0), Point(5, 0),
          Point(5, 2), Point(3, 2), Point(3, 1.05f), Point(2, 1.05f), Point(2, 2), Point(0, 2)},
         {OpeningAt("Door", 1, 0, 0.8f), OpeningAt("Door", 4, 2, 0.8f)},
         8.15,
         {{1.8, 0}, {1.8, 0}, {1.8, 0}, {1.8, 0}, {1.8, 0}, {1.8, 0}, {1.8, 1}, {1.8, 1}}},
        {"crossing itself",
         {Point(0, 0), Point(4, 3), Point(4, 0), Point(0, 3)},
         {OpeningAt("Window", 4, 1.5f, 0.6f)},
         6,
         // Two triangles 3, 2.5, 2.5 shrunk by 0.1 (inradius 0.75 to 0.65).
         {{2.167, 0}, {2.167, 0}, {2.167, 0}, {2.167, 0}, {2.6, 0}, {2.6, 1}}},
        {"walked round twice",
         {Point(0, 0), Point(5, 0), Point(5, 3), Point(0, 3), Point(0, 0), Point(5, 0), Point(5, 3),
          Point(0, 3)},
         {OpeningAt("Door", 2.5f, 0, 0.9f)},
         15,
         {{2.8, 0}, {2.8, 0}, {4.8, 0}, {4.8, 1}}},
        {"narrower than its walls",
         {Point(0, 0), Point(4, 0), Point(4, 0.15f), Point(0, 0.15f)},
         {OpeningAt("Door", 2, 0, 0.8f)},
         0.6,
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string spaces = Item("Room", row.room, "R");
        for (const std::string& o : row.openings) spaces += "," + o;
        json s = Stats(Plan({Floor(spaces)}, Settings(2.5f, 1, 0.2f, 0.1f)));
        const json& rooms = s["floors"][0]["rooms"];
        ASSERT_EQ(rooms.size(), 1u);
        EXPECT_NEAR(rooms[0]["area"].get<double>(), row.area, 1e-3);
        const Walls walls = WallHoles(rooms[0]);
        // Compares lengths and holes together, so a hole that moved to a wall of another length
        // fails even when the total is right.
        EXPECT_EQ(walls, row.walls);
        // All openings stand on the outline: each cuts one exterior wall too.
        int exteriorHoles = 0;
        for (const auto& w : s["floors"][0]["exteriorWalls"])
            exteriorHoles += w["holes"].get<int>();
        // This holds for the narrowest room too: 0.15 leaves no space for interior walls, but its
        // door is still cut into the exterior one.
        EXPECT_EQ(exteriorHoles, int(row.openings.size()));

        // The same outline as an outside area covers the same ground.
        json o = Stats(
            Plan({Floor(Rect("Normal", -10, -10, -6, -7) + "," + Item("Outside", row.room, "O"))},
                 Settings(2.5f, 1, 0.2f, 0.1f)));
        // The normal room gives the floor something to build, as the drawn outline is no longer a
        // room here.
        ASSERT_EQ(o["floors"][0]["outside"].size(), 1u);
        EXPECT_NEAR(o["floors"][0]["outside"][0]["area"].get<double>(), row.area, 1e-3);
    }
}
