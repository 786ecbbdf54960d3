/*
 * Checks the geometry that rooms and flat outside areas build from a floor outline: wall meshes
 * with openings cut through them, floor, ceiling, room box, colliders and probe. The fixture makes
 * fresh mesh holders, counts Building warnings and hands its settings to each room; a test then
 * calls Generate and measures the resulting meshes by area, bounds and vertex layout. Expected
 * values come from plain arithmetic on the outline or, for wall faces, from a separate polygon
 * clip. Other tests call the static wall and opening functions directly, without a room. Settings
 * have to be filled in before the room is made, and the holder members refer to the room made
 * last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ProceduralTestUtil.h"
#include "building/MeshHolder.h"
#include "building/ProceduralOutside.h"
#include "building/ProceduralRoom.h"
#include "core/RCLogger.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/PolygonClipper.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

using namespace Corvane::Designer;
using engine::Application;
using engine::GameObject;
using engine::MeshFilter;
using engine::Vector3;
using proctest::BoundsOf;
using proctest::FacingArea;
using OpeningType = GenericOpening::OpeningType;

namespace {

// Absolute tolerance for coordinates. Areas mostly get a wider one, such as 1e-3, because they add
// up products of many rounded coordinates.
constexpr float kEps = 1e-4f;
const Vector3 kUp(0, 1, 0);

// Corners run counter-clockwise seen from above, with edge 0 along z = 0 towards +x. Expected
// positions further down rely on this start corner and order.
std::vector<Vector3> Rect(float w, float d) {
    return {{0, 0, 0}, {w, 0, 0}, {w, 0, d}, {0, 0, d}};
}

// Seen from above with x right and z up.
double PlanArea(const std::vector<Vector3>& p) {
    // Shoelace sum: j trails i by one and starts at the last point, which closes the polygon. An
    // empty list makes p.size() - 1 wrap around, but the loop body then never runs.
    double a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += double(p[j].x) * p[i].z - double(p[i].x) * p[j].z;
    // Dropping the sign makes the result independent of the winding. For a self-crossing outline
    // the lobes would cancel, so this suits simple polygons only.
    return std::abs(a) * 0.5;
}

// Leaves xPos at its default. Rooms work it out from worldPos, whereas tests that call
// CreateWallWithOpening directly have to set it themselves; a door left at the default is centred
// on the start of the wall, so half of it is cut off.
GenericOpening Opening(OpeningType type, Vector3 pos, float width, float height = 1.0f,
                       float yPos = 0.0f) {
    GenericOpening o;
    o.type = type;
    o.worldPos = pos;
    o.width = width;
    o.height = height;
    o.yPos = yPos;
    return o;
}

// Shared set-up for the room tests. walls, floor and ceiling point to the holders of the latest
// MakeRoom call, so a test with several rooms must keep its own pointers to reach the earlier
// ones.
class ProceduralRoomTest : public ::testing::Test {
  protected:
    // Subscribes a counter that looks only at Building warnings, so messages of other categories
    // or severities cannot upset the expected counts.
    void SetUp() override {
        Application::Reset();
        warnings = 0;
        logToken = RCLogger::OnLog.Add(
            [this](const std::string&, RCLogger::LogCategory c, RCLogger::LogType t) {
                if (c == RCLogger::LogCategory::Building && t == RCLogger::LogType::Warning)
                    ++warnings;
            });
    }
    void TearDown() override {
        // The handler captures this, so it has to be unsubscribed before the fixture is destroyed;
        // otherwise a later log message would call into a dead object.
        RCLogger::OnLog.Remove(logToken);
        Application::Reset();
    }

    // Builds a room object with three child mesh holders and overwrites the fixture's pointers to
    // them. The settings are handed over here, so changing the member afterwards is not the way to
    // configure a room that already exists.
    ProceduralRoom* MakeRoom(GameObject* parent = nullptr) {
        auto* go = GameObject::Create("Room", parent ? parent->transform() : nullptr);
        walls = MeshHolder::Create("Walls", go->transform());
        floor = MeshHolder::Create("Floor", go->transform());
        ceiling = MeshHolder::Create("Ceiling", go->transform());
        return go->AddComponent<ProceduralRoom>([&](ProceduralRoom& r) {
            r.walls = walls;
            r.floor = floor;
            r.ceiling = ceiling;
            r.buildSettings = settings;
        });
    }

    // Wall i's mesh, which must exist.
    static const engine::Mesh& WallMesh(const ProceduralRoom& room, size_t i) {
        // at() turns a missing wall into an exception that fails the test, but the mesh pointer is
        // dereferenced unchecked. Walls emptied by a rebuild keep their list entry with a null
        // mesh and must not be passed here.
        return *room.separateWallsList.at(i)->sharedMesh;
    }

    // What MakeRoom builds its rooms with.
    BuildSettings settings;
    int warnings = 0;
    engine::EventToken logToken = 0;
    MeshFilter* walls = nullptr;
    MeshFilter* floor = nullptr;
    MeshFilter* ceiling = nullptr;
};

// Works on its own copy and turns it about the vertical axis through the origin, so edge lengths
// and heights stay as they were.
std::vector<Vector3> Rotated(std::vector<Vector3> p, float degrees) {
    const auto q = engine::AngleAxis(degrees, kUp);
    for (auto& v : p) v = q * v;
    return p;
}

std::vector<Vector3> Circle(int corners, float radius) {
    std::vector<Vector3> p;
    for (int i = 0; i < corners; ++i) {
        const float a = 2.0f * engine::Mathf::PI * float(i) / float(corners);
        p.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
    }
    return p;
}

}  // namespace

// Each wall runs along the inner contour, faces into the room and belongs to the outline edge
// with the same index; floor and ceiling cover the outline.
TEST_F(ProceduralRoomTest, WallsRunAlongTheInnerContour) {
    // One outline with its expected result. The lengths are those of the inner walls in ascending
    // order, so a row does not depend on which corner the generated contour starts from.
    struct Row {
        const char* name;
        std::vector<Vector3> points;
        float thickness, height;
        size_t wallCount;
        std::vector<float> sortedLengths;  // empty: not checked
    };
    // A convex corner shortens the wall at that end by one thickness, a reflex one lengthens it.
    // In the 4x3 room 4 becomes 4 - 2 * 0.1 = 3.8. In the L, the two edges meeting at the inner
    // corner (2, 2) lose 0.1 at one end and gain 0.1 at the other, so they stay 2.0. The extra
    // point on a straight edge must disappear, leaving 4 walls from 5 points.
    const std::vector<Row> rows = {
        {"4x3, 0.1 thick, 2.5 high", Rect(4, 3), 0.1f, 2.5f, 4, {2.8f, 2.8f, 3.8f, 3.8f}},
        {"4x3, default settings", Rect(4, 3), 0.05f, 3.0f, 4, {2.9f, 2.9f, 3.9f, 3.9f}},
        {"4x3 given the other way round",
         {{0, 0, 0}, {0, 0, 3}, {4, 0, 3}, {4, 0, 0}},
         0.1f,
         2.5f,
         4,
         {2.8f, 2.8f, 3.8f, 3.8f}},
        {"4x3 turned 30 degrees", Rotated(Rect(4, 3), 30), 0.1f, 2.5f, 4, {2.8f, 2.8f, 3.8f, 3.8f}},
        {"L-shaped",
         {{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {2, 0, 2}, {2, 0, 4}, {0, 0, 4}},
         0.1f,
         2.5f,
         6,
         {1.8f, 1.8f, 2.0f, 2.0f, 3.8f, 3.8f}},
        {"a corner in the middle of an edge",
         {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}},
         0.1f,
         2.5f,
         4,
         {2.8f, 2.8f, 3.8f, 3.8f}},
        {"triangle", {{0, 0, 0}, {6, 0, 0}, {0, 0, 3}}, 0.1f, 2.5f, 3, {}},
        {"200 corners", Circle(200, 6), 0.05f, 3.0f, 200, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The scene is cleared for each row, but the warning counter is not, so the check at the
        // end of the loop covers the earlier rows as well.
        Application::Reset();
        settings = proctest::Settings(row.height, 2.1f, row.thickness);
        ProceduralRoom* room = MakeRoom();
        room->Generate(row.points);

        const auto& outer = room->Points();
        const auto& inner = room->InnerRoomPoints();
        // These are ASSERTs because the loop below indexes the outline, the inner contour and the
        // wall list with the same i; different sizes would read past an end.
        ASSERT_EQ(inner.size(), row.wallCount);
        ASSERT_EQ(outer.size(), row.wallCount);
        ASSERT_EQ(room->separateWallsList.size(), row.wallCount);
        EXPECT_EQ(walls->transform()->childCount(), int(row.wallCount));
        // The walls node itself carries no mesh: every wall is a child object with its own.
        EXPECT_EQ(walls->sharedMesh, nullptr);

        std::vector<float> lengths;
        const size_t n = inner.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const Vector3 edge = inner[j] - inner[i];
            const float len = engine::Magnitude(edge);
            lengths.push_back(len);
            const Vector3 dir = edge / len;
            // An edge along +x has dir (1, 0, 0) and into (0, 0, 1), which points into the room.
            // The clockwise row can therefore pass only if Generate turns the outline
            // counter-clockwise.
            const Vector3 into(-dir.z, 0, dir.x);  // left of a counter-clockwise edge
            // Outline edge i is parallel to inner edge i, one wall thickness outside it.
            EXPECT_NEAR(engine::Dot(outer[i] - inner[i], into), -row.thickness, 1e-3f) << i;
            // Checking both end corners against the same inner line establishes that the edges are
            // parallel; one corner alone would also fit a slanted edge.
            EXPECT_NEAR(engine::Dot(outer[j] - inner[i], into), -row.thickness, 1e-3f) << i;

            const engine::Mesh& wall = WallMesh(*room, i);
            EXPECT_EQ(room->separateWallsList[i]->gameObject()->name, "Wall" + std::to_string(i));
            // The facing area is signed, so a wall turned away from the room gives a negative
            // number and fails here. The tolerance grows with the wall's length.
            EXPECT_NEAR(FacingArea(wall, into), double(len) * row.height, 1e-3 * len) << i;
            for (const Vector3& v : wall.vertices) {
                // Each vertex must lie in the inner edge's plane, between its ends and between
                // floor and ceiling height. Together with the area above this pins the wall to the
                // right rectangle.
                EXPECT_NEAR(engine::Dot(v - inner[i], into), 0.0f, kEps);
                const float along = engine::Dot(v - inner[i], dir);
                EXPECT_TRUE(along > -kEps && along < len + kEps) << i;
                EXPECT_TRUE(v.y > -kEps && v.y < row.height + kEps) << i;
            }
            EXPECT_TRUE(wall.colors.empty());
        }
        // Lengths are compared only after sorting, and rows without listed lengths rely on the
        // per-edge checks above.
        if (!row.sortedLengths.empty()) {
            std::sort(lengths.begin(), lengths.end());
            ASSERT_EQ(lengths.size(), row.sortedLengths.size());
            for (size_t k = 0; k < lengths.size(); ++k)
                EXPECT_NEAR(lengths[k], row.sortedLengths[k], 1e-4f);
        }

        // Floor and ceiling reach under and over the walls to the outline: the 4x3 room has 12 m2
        // of floor, not the 3.8 * 2.8 = 10.64 inside its walls.
        const double area = PlanArea(outer);
        EXPECT_NEAR(FacingArea(*floor->sharedMesh, kUp), area, 1e-3 * area);
        EXPECT_NEAR(FacingArea(*ceiling->sharedMesh, -kUp), area, 1e-3 * area);
        for (const Vector3& v : ceiling->sharedMesh->vertices) EXPECT_FLOAT_EQ(v.y, row.height);
        EXPECT_EQ(ceiling->sharedMesh->name, "Ceiling");
        EXPECT_EQ(warnings, 0);
    }
}

// Degenerate polygons never crash: they get no walls, and bad numbers are not built at all.
TEST_F(ProceduralRoomTest, DegenerateOutlinesAreSkippedAndLogged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Expected floor area of an outline that gets no walls. It is zero except where the outline
    // itself is sound and only too narrow.
    struct Row {
        const char* name;
        std::vector<Vector3> points;
        double floorArea;
    };
    // The narrow row is 0.08 deep while two walls take 2 * 0.05 = 0.1, so no inner contour is
    // left, yet the floor of 4 * 0.08 = 0.32 m2 is still built.
    const std::vector<Row> rows = {
        {"no points", {}, 0},
        {"one point", {{1, 0, 1}}, 0},
        {"two points", {{0, 0, 0}, {4, 0, 0}}, 0},
        {"one point four times", {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, 0},
        {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0},
        {"narrower than its walls", Rect(4, 0.08f), 4 * 0.08},
        {"NaN coordinate", {{0, 0, 0}, {4, 0, 0}, {4, 0, nan}, {0, 0, 3}}, 0},
        {"infinite coordinate", {{0, 0, 0}, {inf, 0, 0}, {4, 0, 3}, {0, 0, 3}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::Reset();
        // Reset for each row, so that every bad outline has to log exactly one warning of its own.
        warnings = 0;
        settings = proctest::Settings(3.0f, 2.5f, 0.05f);
        ProceduralRoom* room = MakeRoom();
        room->Generate(row.points);
        EXPECT_TRUE(room->separateWallsList.empty());
        EXPECT_TRUE(room->InnerRoomPoints().empty());
        // A floor holder without a mesh counts as area zero, since a rejected outline may leave it
        // unset.
        const double area = floor->sharedMesh ? FacingArea(*floor->sharedMesh, kUp) : 0.0;
        EXPECT_NEAR(area, row.floorArea, 1e-4);
        EXPECT_EQ(warnings, 1);
    }
}

// A bow tie crossing at (2, 1.5) is two triangles of 3 m2: both get their walls and floor.
TEST_F(ProceduralRoomTest, SelfCrossingOutlineBuildsEveryLobe) {
    settings = proctest::Settings(3.0f, 2.5f, 0.05f);
    ProceduralRoom* room = MakeRoom();
    // The two lobes wind in opposite directions, so their signed areas cancel to zero. The floor
    // must still come out as 3 + 3 m2, with both lobes facing up, and each triangle brings three
    // walls.
    room->Generate({{0, 0, 0}, {4, 0, 3}, {4, 0, 0}, {0, 0, 3}});
    EXPECT_EQ(room->outlineParts.size(), 2u);
    ASSERT_EQ(room->innerContours.size(), 2u);
    ASSERT_EQ(room->separateWallsList.size(), 6u);
    ASSERT_EQ(room->roomWalls.size(), 6u);
    for (const auto& w : room->separateWallsList) {
        ASSERT_TRUE(w->sharedMesh);
        EXPECT_GT(w->sharedMesh->vertexCount(), 0);
        EXPECT_TRUE(proctest::AllFinite(w->sharedMesh->vertices));
    }
    // Every wall, also those of a lobe, has to name a real outline edge; a negative index would
    // mean it has none.
    for (const auto& w : room->roomWalls) EXPECT_GE(w.sourceEdge, 0);
    EXPECT_TRUE(proctest::AllFinite(floor->sharedMesh->vertices));
    EXPECT_NEAR(FacingArea(*floor->sharedMesh, kUp), 6.0, 1e-3);
    EXPECT_NEAR(FacingArea(*ceiling->sharedMesh, -kUp), 6.0, 1e-3);
}

// A later polygon with non-finite numbers empties the room instead of keeping stale walls.
TEST_F(ProceduralRoomTest, NonFiniteRebuildEmptiesTheRoom) {
    settings = proctest::Settings(3.0f, 2.5f, 0.05f);
    ProceduralRoom* room = MakeRoom();
    room->Generate(Rect(4, 3));
    ASSERT_EQ(room->separateWallsList.size(), 4u);
    room->Generate({{0, 0, 0}, {4, 0, std::nanf("")}, {4, 0, 3}});
    // The wall objects and their list entries survive the failed rebuild; only their meshes are
    // cleared.
    for (const auto& w : room->separateWallsList) EXPECT_EQ(w->sharedMesh, nullptr);
    EXPECT_EQ(floor->sharedMesh, nullptr);
    EXPECT_EQ(ceiling->sharedMesh, nullptr);
}

TEST_F(ProceduralRoomTest, DoorIsCutIntoTheWallItStandsOn) {
    settings = proctest::Settings(2.5f, 2.1f, 0.1f);
    ProceduralRoom* room = MakeRoom();
    // 1.0 from the inner start of the wall along z = 0, 1.2 high asked: doors use 2.1.
    room->openings =
        DataModel::MakeList<GenericOpening>({Opening(OpeningType::Door, {1.1f, 0, 0}, 0.9f, 1.2f)});
    room->Generate(Rect(4, 3));
    int cut = 0;
    for (size_t i = 0; i < room->separateWallsList.size(); ++i) {
        const engine::Mesh& wall = WallMesh(*room, i);
        // A wall without openings is a single quad. A wall with a hole starts with that hole's 16
        // reveal vertices, so its count is always higher than 4.
        if (wall.vertexCount() == 4) continue;  // plain wall
        ++cut;
        // The first 16 vertices are the four sides of the hole, so their bounds give its width,
        // its height and the depth of the wall.
        const engine::Bounds reveal = BoundsOf(wall.vertices, 0, 16);
        EXPECT_NEAR(reveal.min().x, 0.65f, kEps);
        EXPECT_NEAR(reveal.max().x, 1.55f, kEps);
        // A door's reveal starts a millimetre below the floor level, unlike that of a window,
        // which is clamped at 0.
        EXPECT_NEAR(reveal.min().y, -0.001f, kEps);
        EXPECT_NEAR(reveal.max().y, 2.1f, kEps);
        // From the inner face at z = 0.1 outwards through the wall.
        EXPECT_NEAR(reveal.min().z, 0.0f, kEps);
        EXPECT_NEAR(reveal.max().z, 0.1f, kEps);
        // The reveals do not face along z and add nothing, leaving the wall minus the door: 9.5 -
        // 1.89 = 7.61 m2.
        EXPECT_NEAR(FacingArea(wall, {0, 0, 1}), 3.8 * 2.5 - 0.9 * 2.1, 1e-3);
    }
    // Exactly one wall may be cut: zero would mean the door was lost, two that a neighbouring wall
    // claimed it as well.
    EXPECT_EQ(cut, 1);
}

TEST_F(ProceduralRoomTest, OpeningsOfOneWall) {
    const Vector3 p0(0, 0, 0), p1(4, 0, 0), in0(0.1f, 0, 0.1f), in1(3.9f, 0, 0.1f);
    struct Row {
        const char* name;
        std::vector<Vector3> positions;
        std::vector<float> xPos;  // of the claimed copies, in order
    };
    // With the inner start at x = 0.1, an opening at x = 1.1 gets xPos 1.0. The one at 4.1 is
    // beyond the wall but within reach of its end, so xPos is clamped to the inner length, 3.8. In
    // the last row the middle opening is 1.0 away and drops out, while the others keep their order
    // on either side of the edge.
    const std::vector<Row> rows = {
        {"empty list", {}, {}},
        {"on the edge", {{1.1f, 0, 0}}, {1.0f}},
        {"0.19 away", {{1.1f, 0, 0.19f}}, {1.0f}},
        {"0.2 away", {{1.1f, 0, 0.2f}}, {}},
        {"0.25 away", {{1.1f, 0, 0.25f}}, {}},
        {"past the end", {{4.1f, 0, 0}}, {3.8f}},
        {"order kept", {{3.1f, 0, 0}, {2.0f, 0, 1.0f}, {0.5f, 0, -0.1f}}, {3.0f, 0.4f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<GenericOpening> all;
        for (const Vector3& p : row.positions) all.push_back(Opening(OpeningType::Window, p, 1));
        const auto here = ProceduralSpace::GetOpeningsBetweenPoints(all, p0, p1, in0, in1);
        ASSERT_EQ(here.size(), row.xPos.size());
        for (size_t k = 0; k < here.size(); ++k) EXPECT_NEAR(here[k].xPos, row.xPos[k], kEps);
        // The results are copies: the input list stays untouched, so several rooms can work from
        // one list without disturbing each other's xPos.
        for (const GenericOpening& o : all) EXPECT_EQ(o.xPos, 0.0f);
    }
    // A default-constructed OpeningList must give an empty result too, just like an empty vector.
    EXPECT_TRUE(
        ProceduralSpace::GetOpeningsBetweenPoints(ProceduralSpace::OpeningList(), p0, p1, in0, in1)
            .empty());
}

// Near a corner an opening is within reach of both walls; it belongs to the nearer only.
TEST_F(ProceduralRoomTest, EachOpeningBelongsToItsNearestWall) {
    // Three sides of a 4x3 rectangle; the side along x = 0 is left out. The local name hides the
    // fixture's walls member within this test.
    const std::vector<ProceduralSpace::WallSegment> walls = {
        {{0, 0, 0}, {4, 0, 0}}, {{4, 0, 0}, {4, 0, 3}}, {{4, 0, 3}, {0, 0, 3}}};
    struct Row {
        const char* name;
        Vector3 at;
        int wall;
    };
    // At the corner (4, 0) both walls are at distance 0, and from (4.1, -0.1) both are about 0.14
    // away; ties go to the lower index. The last point is 1.5 from its nearest wall, out of reach,
    // and gets -1.
    const Row rows[] = {
        {"on a wall", {1, 0, 0}, 0},
        {"0.1 from the corner", {3.9f, 0, 0}, 0},
        {"0.1 from the corner, other side", {4, 0, 0.1f}, 1},
        {"in the corner: the lower index", {4, 0, 0}, 0},
        {"outside the corner, equally far", {4.1f, 0, -0.1f}, 0},
        {"0.19 inside", {2, 0, 2.81f}, 2},
        {"far from every wall", {2, 0, 1.5f}, -1},
    };
    std::vector<GenericOpening> all;
    for (const Row& row : rows) all.push_back(Opening(OpeningType::Window, row.at, 1));
    // The openings go in with one call, and the result has one wall index per opening in the same
    // order, so got[i] belongs to rows[i].
    const std::vector<int> got = ProceduralSpace::NearestWalls(all, walls);
    ASSERT_EQ(got.size(), all.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], rows[i].wall) << rows[i].name;
    // With no walls at all the result keeps its length and holds -1 throughout.
    EXPECT_EQ(ProceduralSpace::NearestWalls(all, {}), std::vector<int>(all.size(), -1));
}

// Holes in a 4 m wall along +x, 2.5 high, 0.1 thick, door height 2.1: reveals first, 16
// vertices per hole, then the face.
TEST_F(ProceduralRoomTest, HoleSpans) {
    // Expected extent of one reveal: x along the wall, y upwards, after clamping to the wall.
    struct Hole {
        float x0, x1, y0, y1;
    };
    struct Row {
        const char* name;
        std::vector<GenericOpening> openings;
        std::vector<Hole> holes;
        double faceArea;
    };
    // Takes the opening by value, so the door and window templates below can be placed several
    // times without changing them.
    auto at = [](GenericOpening o, float x) {
        o.xPos = x;
        return o;
    };
    const GenericOpening door = Opening(OpeningType::Door, {}, 0.9f, 1.0f, 0.5f);
    const GenericOpening window = Opening(OpeningType::Window, {}, 0.9f, 1.2f, 0.3f);
    // A window's centre is yPos above half the wall height: 1.25 + 0.3 = 1.55, and 0.6 either way
    // gives 0.95 to 2.15. With yPos 1.0 it would reach 2.85 and is cut at 2.5, leaving 0.85 of
    // height. The overlapping pair spans 0.55 to 1.95, so the face loses 1.4 * 1.2 once, although
    // both windows keep their own full set of reveals.
    const std::vector<Row> rows = {
        {"no openings", {}, {}, 10.0},
        {"door at 1.0, own height and yPos ignored",
         {at(door, 1.0f)},
         {{0.55f, 1.45f, -0.001f, 2.1f}},
         10.0 - 0.9 * 2.1},
        {"window yPos 0.3 height 1.2",
         {at(window, 1.0f)},
         {{0.55f, 1.45f, 0.95f, 2.15f}},
         10.0 - 0.9 * 1.2},
        {"window clamped at the top",
         {at(Opening(OpeningType::Window, {}, 0.9f, 1.2f, 1.0f), 1.0f)},
         {{0.55f, 1.45f, 1.65f, 2.5f}},
         10.0 - 0.9 * 0.85},
        {"plain opening like a window",
         {at(Opening(OpeningType::Opening, {}, 1.0f, 2.0f, -0.25f), 2.0f)},
         {{1.5f, 2.5f, 0.0f, 2.0f}},
         10.0 - 2.0},
        {"door past the wall's end",
         {at(door, 3.9f)},
         {{3.45f, 4.0f, -0.001f, 2.1f}},
         10.0 - 0.55 * 2.1},
        {"overlapping windows merge in the face",
         {at(window, 1.0f), at(window, 1.5f)},
         {{0.55f, 1.45f, 0.95f, 2.15f}, {1.05f, 1.95f, 0.95f, 2.15f}},
         10.0 - 1.4 * 1.2},
        {"holes covering the whole wall",
         {at(Opening(OpeningType::Window, {}, 10.0f, 10.0f), 2.0f)},
         {{0.0f, 4.0f, 0.0f, 2.5f}},
         0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const engine::MeshDraft wall = ProceduralRoom::CreateWallWithOpening(
            {0, 0, 0}, {4, 0, 0}, 2.5f, row.openings, true, 0.1f, 2.1f);
        EXPECT_EQ(wall.name, "WallFull");
        ASSERT_GE(wall.vertices.size(), 16 * row.holes.size());
        // Reveals come in the order of the openings, one block of 16 vertices each, so block k
        // belongs to hole k even where holes overlap.
        for (size_t k = 0; k < row.holes.size(); ++k) {
            const engine::Bounds b = BoundsOf(wall.vertices, 16 * k, 16 * k + 16);
            EXPECT_NEAR(b.min().x, row.holes[k].x0, kEps) << k;
            EXPECT_NEAR(b.max().x, row.holes[k].x1, kEps) << k;
            EXPECT_NEAR(b.min().y, row.holes[k].y0, kEps) << k;
            EXPECT_NEAR(b.max().y, row.holes[k].y1, kEps) << k;
            // This wall runs along +x and faces +z, so its depth goes the other way, from z = 0
            // back to z = -0.1.
            EXPECT_NEAR(b.min().z, -0.1f, kEps) << k;
            EXPECT_NEAR(b.max().z, 0.0f, kEps) << k;
        }
        // Measuring from the first vertex after the reveals leaves the face alone. Seen from
        // behind, the same face gives the negative area.
        const size_t faceStart = 16 * row.holes.size();
        EXPECT_NEAR(FacingArea(wall, {0, 0, 1}, faceStart), row.faceArea, 1e-3);
        EXPECT_NEAR(FacingArea(wall, {0, 0, -1}, faceStart), -row.faceArea, 1e-3);
        ASSERT_EQ(wall.uv.size(), wall.vertices.size());
        for (size_t v = 0; v < wall.vertices.size(); ++v) {
            // Texture coordinates are the position divided by 2.5, the wall height here, and not
            // stretched per wall: the far end at x = 4 has u = 1.6. Reveal vertices follow the
            // same rule.
            EXPECT_NEAR(wall.uv[v].x, wall.vertices[v].x / 2.5f, kEps);
            EXPECT_NEAR(wall.uv[v].y, wall.vertices[v].y / 2.5f, kEps);
        }
    }
}

// Placement: the face looks left of p0 -> p1 (seen from above) when inward, right otherwise,
// and the reveals reach the other way.
TEST_F(ProceduralRoomTest, WallPlacementAndFacing) {
    struct Row {
        const char* name;
        Vector3 p0, p1;
        bool inward;
        Vector3 faceDir;
    };
    const std::vector<Row> rows = {
        {"along +z inward", {1, 0, 1}, {1, 0, 4}, true, {-1, 0, 0}},
        {"along +z outward", {1, 0, 1}, {1, 0, 4}, false, {1, 0, 0}},
        {"along -x inward", {4, 0, 0}, {1, 0, 0}, true, {0, 0, -1}},
        {"along +x outward", {1, 0, 0}, {4, 0, 0}, false, {0, 0, -1}},
    };
    // Placed in the middle of the 3 m walls and at half height, so the reveal's centre is expected
    // exactly over the midpoint of p0 and p1, whichever way the wall runs.
    GenericOpening window = Opening(OpeningType::Window, {}, 1.0f, 1.0f);
    window.xPos = 1.5f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const engine::MeshDraft wall = ProceduralRoom::CreateWallWithOpening(
            row.p0, row.p1, 2.0f, std::vector<GenericOpening>{window}, row.inward, 0.2f, 2.0f);
        EXPECT_NEAR(FacingArea(wall, row.faceDir, 16), 3.0 * 2.0 - 1.0, 1e-3);
        const engine::Bounds reveal = BoundsOf(wall.vertices, 0, 16);
        const Vector3 mid = 0.5f * (row.p0 + row.p1);
        // Half of the 0.2 thickness behind the face. mid lies on the floor, but faceDir has no
        // vertical part, so the height difference does not enter.
        EXPECT_NEAR(engine::Dot(reveal.center - mid, row.faceDir), -0.1f, kEps);
        EXPECT_NEAR(engine::Dot(reveal.center - mid, row.p1 - row.p0), 0.0f, kEps);
        EXPECT_NEAR(reveal.center.y, 1.0f, kEps);
    }
    // A wall whose two ends coincide has no direction; it has to come back without triangles
    // instead of with invalid coordinates.
    const engine::MeshDraft none =
        ProceduralRoom::CreateWallWithOpening({2, 0, 2}, {2, 0, 2}, 2.0f, {}, true, 0.2f, 2.0f);
    EXPECT_EQ(none.triangleCount(), 0);
}

// The face is what a general clip of the wall minus its holes leaves, every triangle looking
// the same way, also when holes overlap, nest, touch or are too many for the grid shortcut.
TEST_F(ProceduralRoomTest, FaceIsTheWallMinusTheUnionOfItsHoles) {
    auto window = [](float x, float w, float h, float y) {
        GenericOpening o = Opening(OpeningType::Window, {}, w, h, y);
        o.xPos = x;
        return o;
    };
    std::vector<GenericOpening> many;
    // Seventeen separate windows 0.1 wide, 0.2 apart, the last centred at x = 3.3. Being disjoint,
    // they leave a face with many holes that goes through the general path.
    for (int k = 0; k < 17; ++k) many.push_back(window(0.1f + 0.2f * k, 0.1f, 0.5f, 0.0f));
    struct Row {
        const char* name;
        std::vector<GenericOpening> openings;
    };
    // The door keeps the default xPos of 0, so only its right half, 0 to 0.45, lies on the wall.
    // With the 1 m2 window that row leaves 8 - 1 - 0.45 * 1.8 = 6.19 m2.
    const std::vector<Row> rows = {
        {"none", {}},
        {"zero-size hole", {window(1, 0, 0, 0)}},
        {"one window", {window(1, 0.8f, 1, 0.2f)}},
        {"nested", {window(1.5f, 2, 2, 0), window(1.5f, 0.5f, 0.5f, 0)}},
        {"crossing", {window(1.5f, 2, 0.4f, 0), window(1.5f, 0.4f, 2, 0)}},
        {"side by side", {window(1, 1, 1, 0), window(2, 1, 1, 0)}},
        {"negative width", {window(1, -0.8f, 1, 0)}},
        {"door and window", {window(3, 1, 1, 0.5f), Opening(OpeningType::Door, {}, 0.9f)}},
        {"more holes than the grid takes", many},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::PolygonClipper clipper;
        clipper.AddPath(engine::Path2{{0, 0}, {0, 2}, {4, 2}, {4, 0}}, engine::PathRole::Subject);
        for (const GenericOpening& o : row.openings) {
            const bool door = o.type == OpeningType::Door;
            // With a negative width l ends up right of r, here 1.4 and 0.6, so the path winds the
            // other way. The NonZero rule still treats it as filled, and the expected hole is the
            // same as for a positive width.
            const float l = std::clamp(o.xPos - o.width / 2, 0.0f, 4.0f);
            const float r = std::clamp(o.xPos + o.width / 2, 0.0f, 4.0f);
            const float b = door ? 0 : std::clamp(1 + o.yPos - o.height / 2, 0.0f, 2.0f);
            const float t = door ? 1.8f : std::clamp(1 + o.yPos + o.height / 2, 0.0f, 2.0f);
            clipper.AddPath(engine::Path2{{l, b}, {l, t}, {r, t}, {r, b}}, engine::PathRole::Clip);
        }
        // Holes inside the face come back as contours wound against the outer one, so summing
        // signed areas subtracts them.
        double expected = 0;
        for (const auto& c :
             clipper.Execute(engine::ClipOperation::Difference, engine::FillRule::NonZero))
            expected += engine::SignedArea(c);

        for (bool inward : {true, false}) {
            const auto wall = ProceduralRoom::CreateWallWithOpening(
                {0, 0, 0}, {4, 0, 0}, 2.0f, row.openings, inward, 0.1f, 1.8f);
            const Vector3 front(0, 0, inward ? 1.0f : -1.0f);
            // Each opening contributes its 16 reveal vertices even when it has no size, so the
            // start of the face depends on the number of openings alone.
            const size_t first = 16 * row.openings.size();
            EXPECT_NEAR(FacingArea(wall, front, first), expected, 1e-4) << inward;
            // The area check adds signed amounts and could hide a flipped triangle behind an
            // overlapping one, so each face triangle is tested by itself. Triangles that start
            // below first belong to the reveals. A zero result is accepted because triangles
            // without area do no harm to the facing.
            for (size_t i = 0; i < wall.triangles.size(); i += 3) {
                if (size_t(wall.triangles[i]) < first) continue;
                const Vector3 &a = wall.vertices[wall.triangles[i]],
                              &b = wall.vertices[wall.triangles[i + 1]],
                              &c = wall.vertices[wall.triangles[i + 2]];
                EXPECT_GE(engine::Dot(glm::cross(b - a, c - a), front), 0.0f) << i;
            }
            for (size_t v = first; v < wall.normals.size(); ++v)
                EXPECT_EQ(wall.normals[v], front) << v;
        }
    }
}

// For the same flag CreateWall faces the opposite way from CreateWallWithOpening: an inward quad
// looks right of p0 -> p1, not left. Its texture coordinates also differ, running from 0 to 1 over
// the quad: u reaches 1 on a wall 2 long and 3 high, where dividing by the height would give 0.67.
TEST_F(ProceduralRoomTest, FullWallQuad) {
    const engine::MeshDraft in = ProceduralRoom::CreateWall({0, 0, 0}, {0, 0, 2}, 3.0f, true);
    const engine::MeshDraft out = ProceduralRoom::CreateWall({0, 0, 0}, {0, 0, 2}, 3.0f, false);
    EXPECT_EQ(in.name, "WallFull");
    ASSERT_EQ(in.vertexCount(), 4);
    EXPECT_NEAR(FacingArea(in, {1, 0, 0}), 6.0, 1e-4);  // right of +z seen from above
    EXPECT_NEAR(FacingArea(out, {-1, 0, 0}), 6.0, 1e-4);
    EXPECT_EQ(in.uv[1], engine::Vector2(0, 1));
    EXPECT_EQ(out.uv[0], engine::Vector2(1, 0));
}

// Wall objects are created once, in index order, and reused by later builds. They take layer, tag
// and material from the walls node.
TEST_F(ProceduralRoomTest, WallObjectsPersistAndAreCreatedInOrder) {
    settings = proctest::Settings(3.0f, 2.5f, 0.05f);
    ProceduralRoom* room = MakeRoom();
    walls->gameObject()->layer = 10;
    walls->gameObject()->tag = "Wall";
    auto material = std::make_shared<engine::Material>("WallMat");
    walls->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    // The disabled state of the walls node's renderer must not pass on to the walls, which are
    // expected to be enabled below.
    walls->GetComponent<engine::MeshRenderer>()->SetEnabled(false);

    room->Generate({{0, 0, 0}, {4, 0, 0}, {5, 0, 2}, {4, 0, 4}, {0, 0, 4}});
    ASSERT_EQ(room->separateWallsList.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        GameObject* w = room->separateWallsList[i]->gameObject();
        EXPECT_EQ(w->transform()->parent(), walls->transform());
        EXPECT_EQ(w->transform()->GetSiblingIndex(), i);
        EXPECT_EQ(w->layer, 10);
        EXPECT_EQ(w->tag, "Wall");
        auto* r = w->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->enabled());
        EXPECT_EQ(r->sharedMaterial(), material);
    }

    // One corner fewer than before: the fifth wall object stays in the list under its name with
    // its mesh cleared, so indices and names remain stable across rebuilds.
    room->Generate(Rect(4, 4));
    ASSERT_EQ(room->separateWallsList.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(room->separateWallsList[i]->sharedMesh) << i;
    EXPECT_EQ(room->separateWallsList[4]->sharedMesh, nullptr);
    EXPECT_EQ(room->separateWallsList[4]->gameObject()->name, "Wall4");

    // A fresh room, so its ids start at 0 again. Ids have to be requested without gaps: after 0
    // and 1, asking for 3 throws because 2 does not exist yet.
    ProceduralRoom* other = MakeRoom();
    other->GetOrCreateSeparateWallMeshFilter(0);
    other->GetOrCreateSeparateWallMeshFilter(1);
    try {
        other->GetOrCreateSeparateWallMeshFilter(3);
        FAIL() << "id 3 was handed out";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "You must first create wall id:2 before trying to get/create id:3");
    }
    // The refused request must not leave a half-made entry behind.
    EXPECT_EQ(other->separateWallsList.size(), 2u);
}

// Covers the optional parts of a room together: the collider for the ceiling, the combined box,
// the reflection probe, vertex colours and the colliders added by the room itself.
TEST_F(ProceduralRoomTest, CeilingRoomBoxProbeAndColliders) {
    settings = proctest::Settings(2.5f, 2.1f, 0.1f);
    GameObject* storey = GameObject::Create("Storey");
    // The storey is moved away from the origin, yet the expected values below are unshifted:
    // meshes and probe box are in the room's local space.
    storey->transform()->localPosition = {10, 3, 0};
    ProceduralRoom* room = MakeRoom(storey);
    // Added before Generate, which has to reuse it; the later count of one collider on the ceiling
    // fails if a second is added.
    auto* ceilingCollider = ceiling->gameObject()->AddComponent<engine::MeshCollider>();
    MeshFilter* box = MeshHolder::Create("RoomBox", room->transform());
    auto* boxCollider = box->gameObject()->AddComponent<engine::MeshCollider>();
    auto* probe =
        GameObject::Create("Probe", room->transform())->AddComponent<engine::ReflectionProbe>();
    room->roomBox = box;
    room->reflectionProbe = probe;
    room->addMeshColliders = true;
    room->roomVertexColor = engine::Color(0.5f, 0.25f, 1.0f, 1.0f);

    room->Generate(Rect(4, 3));
    // The ceiling's collider keeps the side facing up; the mesh looks down into the room.
    ASSERT_TRUE(ceilingCollider->sharedMesh);
    EXPECT_NEAR(FacingArea(*ceilingCollider->sharedMesh, kUp), 12.0, 1e-3);
    EXPECT_NEAR(FacingArea(*ceiling->sharedMesh, -kUp), 12.0, 1e-3);
    EXPECT_EQ(ceiling->sharedMesh->colors.front(), room->roomVertexColor);
    EXPECT_EQ(floor->sharedMesh->colors.front(), room->roomVertexColor);
    // The floor has no height to map, so its texture coordinates come from x and z, divided by the
    // room height of 2.5.
    EXPECT_NEAR(floor->sharedMesh->uv[1].x, floor->sharedMesh->vertices[1].x / 2.5f, kEps);
    EXPECT_NEAR(floor->sharedMesh->uv[1].y, floor->sharedMesh->vertices[1].z / 2.5f, kEps);

    // Room box: floor then ceiling (the walls node has no mesh).
    ASSERT_TRUE(box->sharedMesh);
    EXPECT_EQ(box->sharedMesh->name, "RoomBox");
    EXPECT_EQ(box->sharedMesh->vertexCount(),
              floor->sharedMesh->vertexCount() + ceiling->sharedMesh->vertexCount());
    EXPECT_EQ(boxCollider->sharedMesh, box->sharedMesh);

    // The probe box is fitted around the walls: inner rectangle, full height.
    EXPECT_NEAR(probe->size.x, 3.8f, kEps);
    EXPECT_NEAR(probe->size.y, 2.5f, kEps);
    EXPECT_NEAR(probe->size.z, 2.8f, kEps);
    EXPECT_NEAR(probe->center.x, 2.0f, kEps);
    EXPECT_NEAR(probe->center.y, 1.25f, kEps);
    EXPECT_NEAR(probe->center.z, 1.5f, kEps);

    // Colliders everywhere, each showing its holder's mesh, also after a rebuild.
    auto* wallsCollider = walls->GetComponent<engine::MeshCollider>();
    ASSERT_NE(wallsCollider, nullptr);
    // The first pass looks at the 4x3 build, the second at the 5x3 rebuild. A collider still
    // holding the previous mesh, or added a second time, shows up in the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(floor->GetComponent<engine::MeshCollider>()->sharedMesh, floor->sharedMesh);
        EXPECT_EQ(ceiling->gameObject()->GetComponents<engine::MeshCollider>().size(), 1u);
        for (const auto& w : room->separateWallsList) {
            auto cols = w->gameObject()->GetComponents<engine::MeshCollider>();
            ASSERT_EQ(cols.size(), 1u);
            EXPECT_EQ(cols.front()->sharedMesh, w->sharedMesh);
        }
        room->Generate(Rect(5, 3));
    }

    room->roomBoxFlipCollider = true;
    room->Generate(Rect(4, 3));
    // The floor part of the box now faces down.
    engine::Mesh floorPart = *box->sharedMesh;
    // The box lists the floor's triangles first, so cutting the index list to the floor's length
    // isolates that part. This is done on a copy, which leaves the mesh shared by box and collider
    // alone.
    floorPart.triangles.resize(floor->sharedMesh->triangles.size());
    EXPECT_NEAR(FacingArea(floorPart, -kUp), 12.0, 1e-3);

    // Emptying also has to clear the colliders, otherwise invisible walls would remain solid. The
    // wall objects themselves stay in the list.
    room->GenerateEmpty();
    for (MeshFilter* part : {walls, floor, ceiling, box}) EXPECT_EQ(part->sharedMesh, nullptr);
    for (const auto& w : room->separateWallsList) {
        EXPECT_EQ(w->sharedMesh, nullptr);
        EXPECT_EQ(w->GetComponent<engine::MeshCollider>()->sharedMesh, nullptr);
    }
    EXPECT_EQ(ceilingCollider->sharedMesh, nullptr);
    EXPECT_EQ(boxCollider->sharedMesh, nullptr);
}

// Generate without arguments takes the corners from the container's children. The container's own
// offset counts: the child at the origin becomes the corner (1, 0, 1).
TEST_F(ProceduralRoomTest, PointsContainerGivesTheCorners) {
    settings = proctest::Settings(3.0f, 2.5f, 0.05f);
    ProceduralRoom* room = MakeRoom();
    GameObject* container = GameObject::Create("Points");
    container->transform()->localPosition = {1, 0, 1};
    for (const Vector3& p : Rect(2, 2))
        GameObject::Create("P", container->transform())->transform()->localPosition = p;
    room->pointsContainer = container->transform();
    room->Generate();
    ASSERT_EQ(room->Points().size(), 4u);
    EXPECT_EQ(BoundsOf(room->Points()).min(), Vector3(1, 0, 1));
    EXPECT_EQ(room->separateWallsList.size(), 4u);
}

// An outside area flattens its outline: corners given at heights 1.5 and 2.0 all end up at y = 0,
// in the stored points as well as in the mesh. The area is therefore the flat 5 * 2 = 10 m2, not
// that of a sloped surface.
TEST_F(ProceduralRoomTest, OutsideAreaIsAFlatFloor) {
    settings = proctest::Settings(2.5f, 2.1f, 0.1f);
    auto* go = GameObject::Create("Terrace");
    MeshFilter* holder = MeshHolder::Create("Floor", go->transform());
    auto* outside = go->AddComponent<ProceduralOutside>([&](ProceduralOutside& o) {
        o.floor = holder;
        o.addMeshColliders = true;
        o.roomVertexColor = engine::Color::green();
        o.buildSettings = settings;
    });
    outside->Generate({{0, 1.5f, 0}, {5, 1.5f, 0}, {5, 2.0f, 2}, {0, 1.5f, 2}});
    for (const Vector3& p : outside->Points()) EXPECT_EQ(p.y, 0.0f);
    const engine::Mesh& m = *holder->sharedMesh;
    for (const Vector3& v : m.vertices) EXPECT_EQ(v.y, 0.0f);
    EXPECT_NEAR(FacingArea(m, kUp), 10.0, 1e-4);
    EXPECT_EQ(m.colors.back(), engine::Color::green());
    EXPECT_NEAR(m.uv[2].x, m.vertices[2].x / 2.5f, kEps);
    EXPECT_EQ(holder->GetComponent<engine::MeshCollider>()->sharedMesh, holder->sharedMesh);

    outside->Generate({{0, 0, 0}, {std::nanf(""), 0, 0}, {1, 0, 1}});
    EXPECT_EQ(holder->sharedMesh, nullptr);
    // The counter runs from the start of the test, so this also shows that the valid outline
    // before it logged nothing.
    EXPECT_EQ(warnings, 1);
    // Emptying an area that has already lost its mesh has to work as well.
    outside->GenerateEmpty();
    EXPECT_EQ(holder->sharedMesh, nullptr);
}

// 50 rooms of a storey, each with a door, as a floor controller builds them.
TEST_F(ProceduralRoomTest, FiftyRoomFloor) {
    settings = proctest::Settings(3.0f, 2.5f, 0.05f);
    // One list is shared by all rooms, and each room has to find its own openings in it by
    // position.
    auto openings = DataModel::MakeList<GenericOpening>({});
    std::vector<std::vector<Vector3>> outlines;
    for (int r = 0; r < 50; ++r) {
        // Ten rooms per row, each 4 wide and 3 deep: room 23 is in column 3 of row 2 and starts at
        // (12, 6). Neighbours share an edge, so most windows, placed at x + 4, are on an outline
        // edge of two rooms.
        const float x = float(r % 10) * 4, z = float(r / 10) * 3;
        outlines.push_back({{x, 0, z}, {x + 4, 0, z}, {x + 4, 0, z + 3}, {x, 0, z + 3}});
        openings->push_back(Opening(OpeningType::Door, {x + 1.1f, 0, z}, 0.9f));
        openings->push_back(Opening(OpeningType::Window, {x + 4, 0, z + 1.5f}, 1.0f, 1.2f));
    }
    std::vector<ProceduralRoom*> rooms;
    for (int r = 0; r < 50; ++r) {
        rooms.push_back(MakeRoom());
        rooms.back()->openings = openings;
        rooms.back()->addMeshColliders = true;
    }
    // Built, then rebuilt in place: the wall objects are reused, not added.
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < 50; ++r) rooms[r]->Generate(outlines[r]);
    for (ProceduralRoom* room : rooms) EXPECT_EQ(room->separateWallsList.size(), 4u);
}

namespace {
// A 5 m x 3 m room with the corner at (5, 0) cut by a chamfer `c` long on each side.
std::vector<Vector3> Chamfered(float c) {
    // The chamfer runs from (5 - c, 0) to (5, c) and is c * 1.41 long. Since c is taken off both
    // neighbouring edges, it has to be smaller than 3.
    return {{0, 0, 0}, {5 - c, 0, 0}, {5, 0, c}, {5, 0, 3}, {0, 0, 3}};
}
}  // namespace

// Whatever the offset does to the corners, each opening is cut into exactly one wall: the one
// standing on the outline edge it sits on, with xPos measured along that wall.
TEST_F(ProceduralRoomTest, EachOpeningCutsTheWallItStandsOn) {
    struct Row {
        const char* name;
        std::vector<Vector3> outline;
        std::vector<Vector3> openings;
        size_t walls;
    };
    // An inset of 0.1 shortens the chamfer by about 0.083. For c = 0.05 it is only 0.071 long and
    // vanishes, so 5 edges give 4 walls; for c = 0.6 about 0.77 of 0.85 remains. Wall indices
    // therefore cannot be taken for outline edge indices in these rows.
    const std::vector<Row> rows = {
        {"rectangle", Rect(5, 3), {{2.5f, 0, 3}, {5, 0, 2}}, 4},
        {"short chamfer vanishes inside", Chamfered(0.05f), {{2.5f, 0, 3}, {5, 0, 2}}, 4},
        {"long chamfer keeps its wall", Chamfered(0.6f), {{2.5f, 0, 3}, {4.7f, 0, 0.3f}}, 5},
        // The notch tip is too sharp for a miter: the offset squares it off with an extra edge.
        {"sharp notch",
         {{0, 0, 0}, {5, 0, 0}, {5, 0, 3}, {3, 0, 3}, {2.5f, 0, 1}, {2, 0, 3}, {0, 0, 3}},
         {{1, 0, 3}, {4, 0, 3}, {0, 0, 1.5f}, {5, 0, 1.5f}},
         8},
        // The offset swallows a bump 0.15 wide: one wall stands on both edges beside it.
        {"thin bump",
         {{0, 0, 0},
          {5, 0, 0},
          {5, 0, 3},
          {2.575f, 0, 3},
          {2.575f, 0, 4},
          {2.425f, 0, 4},
          {2.425f, 0, 3},
          {0, 0, 3}},
         {{1, 0, 3}, {4.8f, 0, 3}},
         4},
        {"windows 0.1 and 0.05 from a corner", Rect(5, 3), {{4.9f, 0, 0}, {0, 0, 2.95f}}, 4},
        {"window at an acute corner", {{0, 0, 0}, {6, 0, 0}, {0, 0, 2}}, {{5.6f, 0, 0}}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::Reset();
        settings = proctest::Settings(2.5f, 2.1f, 0.1f);
        ProceduralRoom* room = MakeRoom();
        std::vector<GenericOpening> ops;
        // Narrow windows, so that even those close to a corner keep some width after being clamped
        // to the shorter inner wall.
        for (const Vector3& p : row.openings) ops.push_back(Opening(OpeningType::Window, p, 0.1f));
        room->openings = DataModel::MakeList<GenericOpening>(ops);
        room->Generate(row.outline);
        ASSERT_EQ(room->roomWalls.size(), row.walls);
        ASSERT_EQ(room->separateWallsList.size(), row.walls);

        int holes = 0;
        for (size_t i = 0; i < row.walls; ++i) {
            const ProceduralRoom::RoomWall& w = room->roomWalls[i];
            holes += w.holes;
            // 4 corners for a plain wall, 16 reveal corners more per hole.
            EXPECT_EQ(WallMesh(*room, i).vertexCount() > 4, w.holes > 0) << i;
        }
        // Comparing the total catches an opening cut twice or not at all; the loop below then
        // checks where each one went.
        EXPECT_EQ(holes, int(row.openings.size()));
        for (const Vector3& p : row.openings) {
            // Exactly one wall runs one thickness inside the opening, with its foot on the wall.
            int standsOn = 0;
            for (size_t i = 0; i < row.walls; ++i) {
                const ProceduralRoom::RoomWall& w = room->roomWalls[i];
                const Vector3 dir = engine::Normalized(w.end - w.start);
                const Vector3 into(-dir.z, 0, dir.x);
                // Signed distance of the opening from the wall's start, measured along the wall.
                // It may be negative or exceed the length, as the outline is longer than the wall
                // at convex corners.
                const float along = engine::Dot(p - w.start, dir);
                const float len = engine::Distance(w.start, w.end);
                // Near a sharp corner the wall ends before the opening's centre.
                if (std::fabs(engine::Dot(p - w.start, into) + 0.1f) > 1e-3f || along < -0.5f ||
                    along > len + 0.5f || w.holes == 0)
                    continue;
                ++standsOn;
                // xPos is measured to the foot on the wall, the hole clamped to the wall; one of
                // the wall's reveals (16 corners each) is around it.
                const float x = std::clamp(along, 0.0f, len);
                // Away from the ends this is simply x. At an end half the window is cut off and
                // the centre shifts: with x = len the hole covers len - 0.05 to len, centred at
                // len - 0.025. In the acute triangle the wall ends near x = 5.38, so the window at
                // 5.6 is handled this way.
                const float centre =
                    0.5f * (std::clamp(x - 0.05f, 0.0f, len) + std::clamp(x + 0.05f, 0.0f, len));
                bool found = false;
                // Any reveal of the wall may match, because several openings can share a wall, as
                // they do beside the thin bump.
                for (size_t h = 0; h < size_t(w.holes); ++h) {
                    const auto b = BoundsOf(WallMesh(*room, i).vertices, 16 * h, 16 * h + 16);
                    found |= std::fabs(engine::Dot(b.center - w.start, dir) - centre) < 1e-3f;
                }
                EXPECT_TRUE(found) << p.x << ", " << p.z;
            }
            EXPECT_EQ(standsOn, 1) << p.x << ", " << p.z;
        }
    }
}

// Walls run along every part a narrow waist splits the room into.
TEST_F(ProceduralRoomTest, PinchedRoomGetsWallsOnEveryPart) {
    settings = proctest::Settings(2.5f, 2.1f, 0.1f);
    ProceduralRoom* room = MakeRoom();
    // Two 2 m squares joined by a corridor 0.15 wide: narrower than two wall thicknesses.
    room->openings = DataModel::MakeList<GenericOpening>(
        {Opening(OpeningType::Door, {1, 0, 0}, 0.8f), Opening(OpeningType::Door, {4, 0, 2}, 0.8f)});
    room->Generate({{0, 0, 0},
                    {2, 0, 0},
                    {2, 0, 0.9f},
                    {3, 0, 0.9f},
                    {3, 0, 0},
                    {5, 0, 0},
                    {5, 0, 2},
                    {3, 0, 2},
                    {3, 0, 1.05f},
                    {2, 0, 1.05f},
                    {2, 0, 2},
                    {0, 0, 2}});
    // The corridor has no room for two walls of 0.1 and drops out of the inner contour, which
    // leaves two squares with sides 2 - 0.2 = 1.8 and four walls each. The walls facing the
    // corridor run straight across its mouth.
    ASSERT_EQ(room->innerContours.size(), 2u);
    ASSERT_EQ(room->roomWalls.size(), 8u);
    int holes = 0;
    double faceArea = 0;
    for (size_t i = 0; i < 8; ++i) {
        holes += room->roomWalls[i].holes;
        const ProceduralRoom::RoomWall& w = room->roomWalls[i];
        const Vector3 dir = engine::Normalized(w.end - w.start);
        faceArea += FacingArea(WallMesh(*room, i), Vector3(-dir.z, 0, dir.x));
        EXPECT_NEAR(engine::Distance(w.start, w.end), 1.8f, 1e-3f);
    }
    EXPECT_EQ(holes, 2);
    // Eight walls of 1.8 * 2.5 make 36 m2; two doors of 0.8 * 2.1 take off 3.36.
    EXPECT_NEAR(faceArea, 8 * 1.8 * 2.5 - 2 * 0.8 * 2.1, 1e-2);
}

// A room rebuilt too narrow for its walls keeps no walls from the wider outline.
TEST_F(ProceduralRoomTest, NarrowedRoomDropsItsWalls) {
    settings = proctest::Settings(2.5f, 2.1f, 0.1f);
    ProceduralRoom* room = MakeRoom();
    room->Generate(Rect(4, 3));
    ASSERT_EQ(room->separateWallsList.size(), 4u);
    // 0.15 is less than two walls of 0.1, so the inner contour disappears. The four wall objects
    // stay with empty meshes, roomWalls is cleared, and the floor shrinks to 0.6 m2. Only this
    // second build may log a warning.
    room->Generate(Rect(4, 0.15f));
    EXPECT_EQ(warnings, 1);
    for (const auto& w : room->separateWallsList) EXPECT_EQ(w->sharedMesh, nullptr);
    EXPECT_TRUE(room->InnerRoomPoints().empty());
    EXPECT_TRUE(room->roomWalls.empty());
    EXPECT_NEAR(FacingArea(*floor->sharedMesh, kUp), 4 * 0.15, 1e-4);
}
