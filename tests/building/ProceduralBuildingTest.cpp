/*
 * Follows room outlines on their way to the exterior shell of a house. MergeOutlines unites the
 * rooms, grows the result by the wall thickness and collects the inner outlines; PlanExteriorWalls
 * and BuildShell turn those contours into walls with openings and a cap on top; the component
 * tests then drive the same path through Generate, from rooms in a scene to the mesh on the filter
 * and collider. Outlines are 2D points whose y is the world's z. The merge and shell tests call
 * static functions and need no scene, while the component fixture resets the engine and the editor
 * events around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "building/ProceduralBuilding.h"
#include "building/ProceduralRoofTop.h"
#include "building/ProceduralRoom.h"
#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

using namespace Corvane::Designer;
using Corvane::Events::GameEditorEvents;
using engine::Application;
using engine::GameObject;
using engine::MeshDraft;
using engine::Path2;
using engine::Paths2;
using engine::Vector2;
using engine::Vector3;
using Outlines = ProceduralBuilding::Outlines;
using RoomOutline = ProceduralBuilding::RoomOutline;

namespace {
// Tolerance for lengths and positions. Floats near 10 lie about 1e-6 apart, so this leaves room
// for the rounding of several steps.
constexpr float kEps = 1e-4f;

// Counter-clockwise rectangle.
Path2 Rect(float x0, float z0, float x1, float z1) {
    // With x to the right and z up, this order has a positive signed area, the sense the merge
    // tests expect of a building's outside contour.
    return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}
std::vector<Vector3> Rect3(float x0, float z0, float x1, float z1) {
    std::vector<Vector3> out;
    for (const auto& p : Rect(x0, z0, x1, z1)) out.push_back(engine::PlanToWorld(p));
    return out;
}
// A room as the merge sees it after its walls were built: the inner outline 0.05 inside.
RoomOutline Room(float x0, float z0, float x1, float z1) {
    // Room(0, 0, 4, 3) has an inner outline from 0.05 to 3.95 and from 0.05 to 2.95, hence the 3.9
    // * 2.9 in the cap areas below.
    return {Rect(x0, z0, x1, z1), Rect(x0 + 0.05f, z0 + 0.05f, x1 - 0.05f, z1 - 0.05f)};
}

struct Box2 {
    float x0, z0, x1, z1;
};
Box2 BoxOf(const Path2& p) {
    // Starts inside out, so the first point sets all four sides.
    Box2 b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& q : p) {
        b.x0 = std::min(b.x0, q.x);
        b.z0 = std::min(b.z0, q.y);
        b.x1 = std::max(b.x1, q.x);
        b.z1 = std::max(b.z1, q.y);
    }
    return b;
}
// Boxes sorted so that contour order does not matter.
std::vector<Box2> Boxes(const Paths2& contours) {
    std::vector<Box2> out;
    for (const auto& c : contours) out.push_back(BoxOf(c));
    std::sort(out.begin(), out.end(), [](const Box2& a, const Box2& b) {
        return a.x0 != b.x0 ? a.x0 < b.x0 : a.z0 < b.z0;
    });
    return out;
}
// Compares the number of contours and their bounding boxes; the starting corner and the exact
// shape play no part. The expected boxes must be listed by rising x0, then z0, since only the
// found ones are sorted here.
void ExpectBoxes(const Paths2& contours, const std::vector<Box2>& expected,
                 const std::string& what) {
    auto got = Boxes(contours);
    // Ends this helper alone, not the calling test, and keeps the loop from reading past the
    // shorter list.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x0, expected[i].x0, kEps) << what << " " << i;
        EXPECT_NEAR(got[i].z0, expected[i].z0, kEps) << what << " " << i;
        EXPECT_NEAR(got[i].x1, expected[i].x1, kEps) << what << " " << i;
        EXPECT_NEAR(got[i].z1, expected[i].z1, kEps) << what << " " << i;
    }
}

// Sum of triangle areas whose winding faces up (normal y > 0.99).
double UpFacingArea(const MeshDraft& d, float atHeight) {
    double area = 0;
    for (size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
        const Vector3& a = d.vertices[d.triangles[t]];
        const Vector3& b = d.vertices[d.triangles[t + 1]];
        const Vector3& c = d.vertices[d.triangles[t + 2]];
        // The direction comes from the winding of the triangle and not from the stored normals, so
        // a cap wound the wrong way adds nothing. The length of the cross product is twice the
        // area, hence the 0.5 below.
        Vector3 n = engine::Cross(b - a, c - a);
        float len = engine::Magnitude(n);
        // The length test comes first, so a degenerate triangle is skipped before the division by
        // its length.
        if (len < 1e-9f || n.y / len < 0.99f) continue;
        // One corner is enough for the height, because only nearly level triangles get this far.
        if (std::fabs(a.y - atHeight) > kEps) continue;
        area += 0.5 * len;
    }
    return area;
}

// Along-wall extent of the wall faces whose normal is `outward`.
float FaceLength(const MeshDraft& d, const Vector3& outward) {
    float lo = 1e9f, hi = -1e9f;
    // The outward direction turned by a quarter in plan: (0, 0, -1) gives (-1, 0, 0). A south wall
    // from x = -0.2 to 7.2 then runs from -7.2 to 0.2, which is 7.4 long.
    Vector3 along(outward.z, 0, -outward.x);
    for (size_t i = 0; i < d.vertices.size(); ++i) {
        if (engine::Dot(d.normals[i], outward) < 0.999f) continue;
        float s = engine::Dot(d.vertices[i], along);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    // If no face looks that way the result is about -2e9, which cannot pass for a length.
    return hi - lo;
}
}  // namespace

// ---- Merging and growing ----

TEST(ProceduralBuildingMerge, OutlinesTable) {
    struct Row {
        std::string name;
        std::vector<RoomOutline> rooms;
        float thickness;
        // False expects no result at all. True with empty boxes expects a result that holds no
        // contour, as for the three collinear points.
        bool merges;
        std::vector<Box2> normal;
        std::vector<Box2> outer;
    };
    // The self-intersecting room splits at its crossing (1, 1) into two triangles. Growing the
    // left one by 0.1 moves its upright side to x = -0.1 and its slanted edge down by 0.1 *
    // sqrt(2) = 0.141, so the two meet at z = -0.1 - 0.141 = -0.241. Its right-angled tip moves
    // the same 0.141 along x, to 1.141.
    const std::vector<Row> rows = {
        {"empty", {}, 0.2f, false, {}, {}},
        {"first room without outline", {RoomOutline{}, Room(0, 0, 4, 3)}, 0.2f, false, {}, {}},
        {"two rooms sharing a wall",
         {Room(0, 0, 4, 3), Room(4, 0, 7, 3)},
         0.2f,
         true,
         {{0, 0, 7, 3}},
         {{-0.2f, -0.2f, 7.2f, 3.2f}}},
        {"default wall thickness",
         {Room(0, 0, 4, 3), Room(4, 0, 7, 3)},
         0.1f,
         true,
         {{0, 0, 7, 3}},
         {{-0.1f, -0.1f, 7.1f, 3.1f}}},
        {"two separate buildings",
         {Room(0, 0, 3, 3), Room(5, 0, 8, 3)},
         0.1f,
         true,
         {{0, 0, 3, 3}, {5, 0, 8, 3}},
         {{-0.1f, -0.1f, 3.1f, 3.1f}, {4.9f, -0.1f, 8.1f, 3.1f}}},
        // The second and third rooms overlap: their overlap is part of the house.
        {"overlapping rooms",
         {Room(0, 0, 2, 2), Room(2, 0, 5, 2), Room(3, 0, 6, 2)},
         0.1f,
         true,
         {{0, 0, 6, 2}},
         {{-0.1f, -0.1f, 6.1f, 2.1f}}},
        {"room drawn clockwise",
         {Room(0, 0, 4, 3), RoomOutline{{{4, 0}, {4, 3}, {7, 3}, {7, 0}}, {}}},
         0.1f,
         true,
         {{0, 0, 7, 3}},
         {{-0.1f, -0.1f, 7.1f, 3.1f}}},
        {"three collinear points", {RoomOutline{{{0, 0}, {1, 0}, {2, 0}}, {}}}, 0.1f, true, {}, {}},
        {"self-intersecting room",
         {RoomOutline{{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {}}},
         0.1f,
         true,
         {{0, 0, 1, 2}, {1, 0, 2, 2}},
         {{-0.1f, -0.1f - 0.1f * std::sqrt(2.0f), 1.0f + 0.1f * std::sqrt(2.0f),
           2.1f + 0.1f * std::sqrt(2.0f)},
          {1.0f - 0.1f * std::sqrt(2.0f), -0.1f - 0.1f * std::sqrt(2.0f), 2.1f,
           2.1f + 0.1f * std::sqrt(2.0f)}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<Outlines> out = ProceduralBuilding::MergeOutlines(row.rooms, row.thickness);
        ASSERT_EQ(out.has_value(), row.merges);
        if (!out) continue;
        ExpectBoxes(out->buildingNormalContour, row.normal, "normal");
        ExpectBoxes(out->buildingContoursOuter, row.outer, "outer");
        // The two lists are paired by index: ring k is contour k after growing.
        ASSERT_EQ(out->buildingContoursOuter.size(), out->buildingNormalContour.size());
        for (size_t k = 0; k < out->buildingNormalContour.size(); ++k) {
            const Path2& normal = out->buildingNormalContour[k];
            const Path2& outer = out->buildingContoursOuter[k];
            // No row encloses a courtyard, so each contour must have positive area, including the
            // one from the room drawn clockwise.
            EXPECT_GT(engine::SignedArea(normal), 0.0);
            EXPECT_GT(engine::SignedArea(outer), 0.0);
            // Corner i of the grown ring belongs to corner i of the outline.
            ASSERT_EQ(outer.size(), normal.size());
            for (size_t i = 0; i < normal.size(); ++i)
                EXPECT_LT(engine::Distance(outer[i], normal[i]), 10 * row.thickness) << i;
        }
    }
}

TEST(ProceduralBuildingMerge, RoomsContoursKeepRoomOrderAndInnerUnionSkipsUnbuiltRooms) {
    // The middle room has an outline but no inner outline yet. It still counts as a room and keeps
    // its place in roomsContours, but adds nothing to the inner contours, which leaves two boxes.
    std::vector<RoomOutline> rooms = {Room(0, 0, 4, 3), {Rect(4, 0, 7, 3), {}}, Room(7, 0, 9, 3)};
    auto out = ProceduralBuilding::MergeOutlines(rooms, 0.1f);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->roomsContours.size(), 3u);
    EXPECT_EQ(out->roomsContours[1], rooms[1].outline);
    ExpectBoxes(out->roomsContoursInner,
                {{0.05f, 0.05f, 3.95f, 2.95f}, {7.05f, 0.05f, 8.95f, 2.95f}}, "inner");
}

// A room pinched apart by its walls leaves every part open under the wall-top cap.
TEST(ProceduralBuildingMerge, EveryInnerPartOfARoomIsCutFromTheCap) {
    RoomOutline pinched = Room(0, 0, 5, 2);
    pinched.inner = Rect(0.1f, 0.1f, 1.9f, 1.9f);
    // The strip between x = 1.9 and 3.1 belongs to neither part, so the two must come back as
    // separate contours.
    pinched.moreInner = {Rect(3.1f, 0.1f, 4.9f, 1.9f)};
    auto out = ProceduralBuilding::MergeOutlines(std::vector<RoomOutline>{pinched}, 0.1f);
    ASSERT_TRUE(out);
    ExpectBoxes(out->roomsContoursInner, {{0.1f, 0.1f, 1.9f, 1.9f}, {3.1f, 0.1f, 4.9f, 1.9f}},
                "inner");
}

// Acute outside corners stay pointed until their miter passes ten wall thicknesses.
TEST(ProceduralBuildingMerge, AcuteCornersTable) {
    struct Row {
        std::string name;
        float angleDeg;
        bool pointed;
    };
    const std::vector<Row> rows = {
        {"right angle", 90.0f, true},
        {"30 degrees", 30.0f, true},
        {"10 degrees, miter over the limit", 10.0f, false},
    };
    const float t = 0.1f;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const float half = row.angleDeg * 0.5f * engine::Mathf::Deg2Rad;
        const float len = 6.0f;
        // A triangle with its sharp corner at the origin, opening evenly about the x axis. Growing
        // therefore pushes that corner out along -x, and its distance from the origin is the
        // length of the miter.
        RoomOutline room{{{0, 0},
                          {len * std::cos(half), -len * std::sin(half)},
                          {len * std::cos(half), len * std::sin(half)}},
                         {}};
        auto out = ProceduralBuilding::MergeOutlines(std::vector<RoomOutline>{room}, t);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->buildingContoursOuter.size(), 1u);
        const Path2& grown = out->buildingContoursOuter[0];
        float nearest = 1e9f;
        // The other two corners lie about 6 away, so the nearest grown point belongs to the sharp
        // corner.
        for (const auto& p : grown) nearest = std::min(nearest, engine::Distance(p, {0, 0}));
        if (row.pointed) {
            EXPECT_EQ(grown.size(), 3u);
            // The miter is t / sin(half): 0.1 / 0.707 = 0.141 at 90 degrees and 0.1 / 0.259 =
            // 0.386 at 30. At 10 degrees it would be 0.1 / 0.087 = 1.147, past the limit of 10 *
            // 0.1 = 1, so that corner is cut off.
            EXPECT_NEAR(nearest, t / std::sin(half), 1e-3f);
        } else {
            // Cutting the corner replaces one point by more than one, so the triangle gains
            // corners.
            EXPECT_GT(grown.size(), 3u);
            EXPECT_LT(nearest, 10 * t + 1e-3f);
        }
    }
}

TEST(ProceduralBuildingMerge, CourtyardShrinksAndPairsWithItsOutline) {
    // Four rooms around a 3 x 3 courtyard.
    std::vector<RoomOutline> rooms = {Room(0, 0, 9, 3), Room(0, 6, 9, 9), Room(0, 3, 3, 6),
                                      Room(6, 3, 9, 6)};
    auto out = ProceduralBuilding::MergeOutlines(rooms, 0.2f);
    ASSERT_TRUE(out);
    ExpectBoxes(out->buildingNormalContour, {{0, 0, 9, 9}, {3, 3, 6, 6}}, "normal");
    // Walls grow away from the rooms: outwards on the outside, but into the courtyard, whose sides
    // shrink from 3 to 2.6.
    ExpectBoxes(out->buildingContoursOuter, {{-0.2f, -0.2f, 9.2f, 9.2f}, {3.2f, 3.2f, 5.8f, 5.8f}},
                "outer");
    for (size_t k = 0; k < 2; ++k) {
        const Path2& normal = out->buildingNormalContour[k];
        const Path2& outer = out->buildingContoursOuter[k];
        ASSERT_EQ(outer.size(), normal.size());
        // The grown ring must turn the same way as its outline, so that a hole stays a hole.
        EXPECT_EQ(engine::SignedArea(outer) > 0, engine::SignedArea(normal) > 0);
        // All corners here are right angles, so each moves by 0.2 along both axes, 0.2 * sqrt(2) =
        // 0.283 in all. This is a much tighter check than the bound in the table.
        for (size_t i = 0; i < normal.size(); ++i)
            EXPECT_NEAR(engine::Distance(outer[i], normal[i]), 0.2f * std::sqrt(2.0f), 1e-3f);
    }

    MeshDraft shell =
        ProceduralBuilding::BuildShell(out->buildingNormalContour, out->buildingContoursOuter,
                                       out->roomsContoursInner, {}, DefaultBuildSettings);
    // Courtyard walls look into the courtyard, away from the rooms.
    int courtyardFaces = 0;
    for (size_t i = 0; i < shell.vertices.size(); ++i) {
        const Vector3& v = shell.vertices[i];
        // Leaves the vertices of the courtyard walls, which stand at 3.2 and 5.8. The inner room
        // outlines at 2.95 and 6.05 fall outside the window, and the height test drops the wall
        // tops and the cap.
        if (v.y > 2.9f || v.x < 3.1f || v.x > 5.9f || v.z < 3.1f || v.z > 5.9f) continue;
        Vector3 toCentre = Vector3(4.5f, v.y, 4.5f) - v;
        EXPECT_GT(engine::Dot(shell.normals[i], toCentre), 0.0f) << v.x << "," << v.z;
        ++courtyardFaces;
    }
    // Without this the loop above would also pass when no vertex lies in the courtyard.
    EXPECT_GT(courtyardFaces, 0);
    // The cap covers the walls only: 9.4^2 - 2.6^2 minus the four rooms' inner areas.
    const double inner = 8.9 * 2.9 * 2 + 2.9 * 2.9 * 2;
    // In numbers: 88.36 - 6.76 - 68.44 = 13.16.
    EXPECT_NEAR(UpFacingArea(shell, 3.0f), 9.4 * 9.4 - 2.6 * 2.6 - inner, 1e-2);
}

// ---- Exterior walls and cap ----

TEST(ProceduralBuildingShell, WallsAlongTheGrownOutlineAndCap) {
    auto out =
        ProceduralBuilding::MergeOutlines(std::vector{Room(0, 0, 4, 3), Room(4, 0, 7, 3)}, 0.2f);
    ASSERT_TRUE(out);
    BuildSettings settings;
    // Differs from the default settings, whose cap the courtyard test finds at 3.0, so the height
    // checks below show that the passed settings are used.
    settings.wallsHeight = 2.5f;
    settings.doorsHeight = 2.1f;
    settings.exteriorWallThickness = 0.2f;
    MeshDraft shell =
        ProceduralBuilding::BuildShell(out->buildingNormalContour, out->buildingContoursOuter,
                                       out->roomsContoursInner, {}, settings);
    EXPECT_EQ(shell.name, "Walls");

    // Four outward faces, 7.4 and 3.4 long.
    EXPECT_NEAR(FaceLength(shell, {0, 0, -1}), 7.4f, kEps);
    EXPECT_NEAR(FaceLength(shell, {0, 0, 1}), 7.4f, kEps);
    EXPECT_NEAR(FaceLength(shell, {-1, 0, 0}), 3.4f, kEps);
    EXPECT_NEAR(FaceLength(shell, {1, 0, 0}), 3.4f, kEps);
    float top = -1e9f, bottom = 1e9f;
    for (const auto& v : shell.vertices) {
        top = std::max(top, v.y);
        bottom = std::min(bottom, v.y);
    }
    EXPECT_NEAR(top, 2.5f, kEps);
    EXPECT_NEAR(bottom, 0.0f, kEps);
    // The cap: grown outline minus both inner outlines, at the wall top, facing up.
    EXPECT_NEAR(UpFacingArea(shell, 2.5f), 7.4 * 3.4 - 3.9 * 2.9 - 2.9 * 2.9, 1e-3);
}

TEST(ProceduralBuildingShell, OpeningsTable) {
    auto out =
        ProceduralBuilding::MergeOutlines(std::vector{Room(0, 0, 4, 3), Room(4, 0, 7, 3)}, 0.2f);
    ASSERT_TRUE(out);
    BuildSettings settings;
    settings.exteriorWallThickness = 0.2f;
    auto build = [&](std::vector<GenericOpening> openings) {
        return ProceduralBuilding::BuildShell(out->buildingNormalContour,
                                              out->buildingContoursOuter, out->roomsContoursInner,
                                              openings, settings);
    };
    // Baseline without openings. A cut opening adds the vertices of its reveal, so a higher count
    // means that it was cut.
    const int plain = build({}).vertexCount();

    auto opening = [](GenericOpening::OpeningType type, Vector3 at) {
        GenericOpening o;
        o.type = type;
        o.width = 1.0f;
        o.height = 1.2f;
        o.worldPos = at;
        return o;
    };
    struct Row {
        std::string name;
        GenericOpening opening;
        bool cut;
    };
    using T = GenericOpening::OpeningType;
    // An opening is cut when it lies within the wall thickness of 0.2 from the outline: x = 7.19
    // is 0.19 from the edge at 7 and counts, z = 0.25 does not. The door at x = 4 stands on the
    // shared wall, 1.5 from the nearest outline edge, so the exterior shell leaves it alone.
    const std::vector<Row> rows = {
        {"window on the outer edge", opening(T::Window, {2, 0, 0}), true},
        {"door on the outer edge", opening(T::Door, {5.5f, 0, 3}), true},
        {"window 0.19 from the outline", opening(T::Window, {7.19f, 0, 1.5f}), true},
        {"window 0.25 from the outline", opening(T::Window, {2, 0, 0.25f}), false},
        {"door between two rooms", opening(T::Door, {4, 0, 1.5f}), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MeshDraft shell = build({row.opening});
        EXPECT_EQ(shell.vertexCount() > plain, row.cut);
        if (!row.cut) continue;
        // The reveal stands where the opening is: its sides half a width from its centre.
        bool left = false, right = false;
        for (const auto& v : shell.vertices) {
            // Among the cut rows, the one at z = 1.5 stands in the east wall, which runs along z;
            // the others stand in walls along x. Its sides are looked for at z = 1.0 and 2.0.
            float along = row.opening.worldPos.z == 1.5f ? v.z : v.x;
            float centre = row.opening.worldPos.z == 1.5f ? 1.5f : row.opening.worldPos.x;
            left |= std::fabs(along - (centre - 0.5f)) < kEps;
            right |= std::fabs(along - (centre + 0.5f)) < kEps;
        }
        EXPECT_TRUE(left && right);
    }
}

// Growing can close a notch or square off a sharp corner, so the grown outline has other
// corners than the outline: every grown edge still gets its wall, with the openings of the
// outline edges it was grown from.
TEST(ProceduralBuildingShell, WallsFollowGrownEdgesWhenTheCornersDiffer) {
    auto window = [](Vector3 at) {
        GenericOpening o;
        o.type = GenericOpening::OpeningType::Window;
        o.width = 1.0f;
        o.height = 1.2f;
        o.worldPos = at;
        return o;
    };
    // Two rooms 0.3 apart joined by a third: a 0.3 wide, 3 deep notch in the south side.
    const std::vector<RoomOutline> notched = {Room(0, 0, 3, 3), Room(3.3f, 0, 6.3f, 3),
                                              Room(0, 3, 6.3f, 5)};
    const std::vector<GenericOpening> notchWindows = {window({1.5f, 0, 0}), window({4.8f, 0, 0}),
                                                      window({3, 0, 1.5f})};
    struct Row {
        std::string name;
        // The rows set both contours directly, so they can pair an outline with a grown ring that
        // has other corners.
        Paths2 normal;
        Paths2 outer;
        std::vector<GenericOpening> openings;
        std::vector<float> lengths;  // sorted
        // Openings summed over the planned walls; one taken up by two walls would count twice.
        size_t holes;
    };
    auto merged = ProceduralBuilding::MergeOutlines(notched, 0.2f);
    ASSERT_TRUE(merged);
    // Both sides of the 0.3 wide notch grow by 0.2, which is 0.4 together, so it closes. The eight
    // corners become the four of a 6.7 by 5.4 rectangle.
    ASSERT_EQ(merged->buildingNormalContour[0].size(), 8u);
    ASSERT_EQ(merged->buildingContoursOuter[0].size(), 4u);
    // In the second row the grown ring is a triangle. The window at (2, 1.5) lies right on its
    // slanted edge, but no outline edge runs there, so that wall stays plain and only the south
    // window counts. In the third row the window is 0.05 from the south edge and 0.1 from the west
    // edge; both are within 0.2, and the nearer one takes it.
    const std::vector<Row> rows = {
        // Both south windows go into the one wall across the notch; the one on the notch's
        // side has no exterior wall to go into.
        {"notch closed by the growing",
         merged->buildingNormalContour,
         merged->buildingContoursOuter,
         notchWindows,
         {5.4f, 5.4f, 6.7f, 6.7f},
         2},
        {"grown edge without an outline edge gets a plain wall",
         {Rect(0, 0, 4, 3)},
         {{{-0.2f, -0.2f}, {4.2f, -0.2f}, {4.2f, 3.2f}}},
         {window({2, 0, 0}), window({2, 0, 1.5f})},
         {3.4f, 4.4f, std::hypot(4.4f, 3.4f)},
         1},
        {"window by a corner goes into its nearest wall only",
         {Rect(0, 0, 4, 3)},
         {Rect(-0.2f, -0.2f, 4.2f, 3.2f)},
         {window({0.1f, 0, 0.05f})},
         {3.4f, 3.4f, 4.4f, 4.4f},
         1},
        {"empty grown contour", {Rect(0, 0, 4, 3)}, {{}}, {}, {}, 0},
    };
    BuildSettings settings;
    settings.exteriorWallThickness = 0.2f;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto walls =
            ProceduralBuilding::PlanExteriorWalls(row.normal, row.outer, row.openings, 0.2f);
        std::vector<float> lengths;
        size_t holes = 0;
        for (const auto& w : walls) {
            lengths.push_back(engine::Distance(w.from, w.to));
            holes += w.openings.size();
        }
        std::sort(lengths.begin(), lengths.end());
        ASSERT_EQ(lengths.size(), row.lengths.size());
        for (size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], row.lengths[i], 1e-3f);
        EXPECT_EQ(holes, row.holes);
        MeshDraft shell =
            ProceduralBuilding::BuildShell(row.normal, row.outer, {}, row.openings, settings);
        // Wall faces stand along the grown edges (the cap alone when there are none).
        bool upright = false;
        // Wall faces have level normals with y near 0, while the cap's point straight up, so one
        // level normal is enough to show a wall.
        for (const auto& n : shell.normals) upright |= std::fabs(n.y) < kEps;
        EXPECT_EQ(upright, !row.lengths.empty());
    }
    // Each south window is cut where it stands, measured along the one wall.
    const auto walls = ProceduralBuilding::PlanExteriorWalls(
        merged->buildingNormalContour, merged->buildingContoursOuter, notchWindows, 0.2f);
    for (const auto& w : walls) {
        if (w.openings.empty()) continue;
        std::vector<float> along;
        for (const auto& o : w.openings) along.push_back(o.xPos);
        std::sort(along.begin(), along.end());
        ASSERT_EQ(along.size(), 2u);
        // The wall runs between x = -0.2 and 6.5. From its west end the windows at 1.5 and 4.8 are
        // 1.7 and 5.0 along; from its east end the same two numbers come out in the other order,
        // so the check holds whichever way the wall runs.
        EXPECT_NEAR(along[0], 1.7f, 1e-3f);
        EXPECT_NEAR(along[1], 5.0f, 1e-3f);
    }
}

// ---- The component ----

namespace {
class ProceduralBuildingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        // The events are static and not part of the scene, so they are cleared separately; a
        // listener left over would react to the next test's events.
        GameEditorEvents::ClearAll();
    }
    void TearDown() override {
        Application::Reset();
        GameEditorEvents::ClearAll();
    }
    // Sets the state while the component is being added, so it is in place before a test makes its
    // building.
    AppController* MakeApp(AppController::States state = AppController::States::Idle) {
        return GameObject::Create("App")->AddComponent<AppController>(
            [&](AppController& a) { a.currentState = state; });
    }
    ProceduralBuilding* MakeBuilding(bool collider = true) {
        GameObject* go = GameObject::Create("Building");
        GameObject* walls = GameObject::Create("ExteriorWalls", go->transform());
        auto* mf = walls->AddComponent<engine::MeshFilter>();
        engine::MeshCollider* col =
            collider ? walls->AddComponent<engine::MeshCollider>() : nullptr;
        return go->AddComponent<ProceduralBuilding>([&](ProceduralBuilding& b) {
            b.wallsMf = mf;
            b.wallsCol = col;
            b.buildSettings.wallsHeight = 2.5f;
            b.buildSettings.exteriorWallThickness = 0.2f;
        });
    }
    // Fills in both point lists by hand, as if the room's walls had already been built, so the
    // building can be tested without generating rooms first.
    ProceduralSpace* MakeRoom(float x0, float z0, float x1, float z1) {
        return GameObject::Create("Room")->AddComponent<ProceduralSpace>([&](ProceduralSpace& s) {
            s.normalRoomPoints = Rect3(x0, z0, x1, z1);
            s.innerRoomPoints = Rect3(x0 + 0.05f, z0 + 0.05f, x1 - 0.05f, z1 - 0.05f);
        });
    }
};
}  // namespace

TEST_F(ProceduralBuildingTest, GenerateFillsOutlinesMeshAndCollider) {
    MakeApp();
    ProceduralBuilding* b = MakeBuilding();
    // Before the first build the outlines are unset, which is not the same as set but empty.
    EXPECT_FALSE(b->BuildingContoursOuter());
    b->Generate(std::vector<ProceduralSpace*>{MakeRoom(0, 0, 4, 3), MakeRoom(4, 0, 7, 3)});

    ASSERT_TRUE(b->BuildingContoursOuter());
    ExpectBoxes(*b->BuildingContoursOuter(), {{-0.2f, -0.2f, 7.2f, 3.2f}}, "outer");
    EXPECT_EQ(b->RoomsContours().size(), 2u);
    ASSERT_TRUE(b->RoomsContoursInner());
    EXPECT_EQ(b->RoomsContoursInner()->size(), 2u);
    ASSERT_TRUE(b->wallsMf->sharedMesh);
    EXPECT_EQ(b->wallsMf->sharedMesh->name, "Walls");
    // The collider takes the very mesh of the filter, not a copy, so the two cannot drift apart.
    EXPECT_EQ(b->wallsCol->sharedMesh, b->wallsMf->sharedMesh);
    float top = 0;
    for (const auto& v : b->wallsMf->sharedMesh->vertices) top = std::max(top, v.y);
    EXPECT_NEAR(top, 2.5f, kEps);
}

TEST_F(ProceduralBuildingTest, NothingToMergeKeepsThePreviousShell) {
    MakeApp();
    ProceduralBuilding* b = MakeBuilding();
    b->Generate(std::vector<ProceduralSpace*>{MakeRoom(0, 0, 4, 3)});
    auto mesh = b->wallsMf->sharedMesh;
    // A copy of the contours, since the calls below could replace what the building holds.
    auto outer = *b->BuildingContoursOuter();

    // Has no points, and it comes first in the second call. As in the outlines table, a first room
    // without an outline stops the merge even though a good room follows it.
    ProceduralSpace* unbuilt = GameObject::Create("Empty")->AddComponent<ProceduralSpace>();
    b->Generate(std::vector<ProceduralSpace*>{});
    b->Generate(std::vector<ProceduralSpace*>{unbuilt, MakeRoom(10, 0, 12, 2)});
    EXPECT_EQ(*b->BuildingContoursOuter(), outer);
    // The walls are rebuilt from the kept outlines; their shape is the same.
    EXPECT_EQ(b->wallsMf->sharedMesh->vertices, mesh->vertices);
}

TEST_F(ProceduralBuildingTest, DegenerateRoomsNeverBreakTheShell) {
    MakeApp();
    ProceduralBuilding* b = MakeBuilding();
    ProceduralSpace* line =
        GameObject::Create("Line")->AddComponent<ProceduralSpace>([](ProceduralSpace& s) {
            s.normalRoomPoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        });
    ProceduralSpace* bowTie =
        GameObject::Create("BowTie")->AddComponent<ProceduralSpace>([](ProceduralSpace& s) {
            s.normalRoomPoints = {{0, 0, 0}, {2, 0, 2}, {2, 0, 0}, {0, 0, 2}};
        });
    b->Generate(std::vector<ProceduralSpace*>{line});
    ASSERT_TRUE(b->BuildingContoursOuter());
    // Collinear points do merge, to a result without contours. The outlines are therefore set and
    // empty, where the test above, with nothing to merge, kept the old ones.
    EXPECT_TRUE(b->BuildingContoursOuter()->empty());
    b->Generate(std::vector<ProceduralSpace*>{bowTie, line});
    // Both contours are halves of the bow tie; the line adds none.
    EXPECT_EQ(b->BuildingContoursOuter()->size(), 2u);
}

TEST_F(ProceduralBuildingTest, DisabledColliderStaysGone) {
    MakeApp();
    ProceduralBuilding* b = MakeBuilding();
    // Kept as a plain pointer so the component can still be looked at after the building has let
    // go of it.
    engine::MeshCollider* col = b->wallsCol.get();
    b->DisableCollider();
    b->Generate(std::vector<ProceduralSpace*>{MakeRoom(0, 0, 4, 3)});
    // Must be read before the step below, after which the component is gone from its object.
    EXPECT_EQ(col->sharedMesh, nullptr);
    Application::Step(0.1f);
    EXPECT_EQ(b->wallsMf->gameObject()->GetComponent<engine::MeshCollider>(), nullptr);
    b->GenerateCollider();
    // Asking for a collider explicitly does not bring it back either.
    EXPECT_FALSE(b->wallsCol);
}

TEST_F(ProceduralBuildingTest, ClearAllDropsSceneStateOnlyWhenAsked) {
    MakeApp();
    ProceduralBuilding* b = MakeBuilding();
    Application::Step(0.1f);
    b->Generate(std::vector<ProceduralSpace*>{MakeRoom(0, 0, 4, 3)});

    // This call and the clearing one below differ in their first and last arguments. The middle
    // one is true in both, so it does not decide the outcome here.
    GameEditorEvents::OnRequestClearAll.Invoke(true, true, false);
    EXPECT_TRUE(b->BuildingContoursOuter());
    EXPECT_TRUE(b->wallsMf->sharedMesh);

    GameEditorEvents::OnRequestClearAll.Invoke(false, true, true);
    EXPECT_FALSE(b->BuildingContoursOuter());
    EXPECT_FALSE(b->RoomsContoursInner());
    EXPECT_FALSE(b->buildingNormalContour);
    EXPECT_FALSE(b->wallsMf->sharedMesh);
    EXPECT_TRUE(b->allRooms.empty());
    // The list of room outlines is left as it was by the clearing, still holding the one room,
    // while the merged contours and the stored rooms go.
    EXPECT_EQ(b->RoomsContours().size(), 1u);
    // Nothing stored: a parameterless rebuild leaves it cleared.
    b->Generate();
    EXPECT_FALSE(b->BuildingContoursOuter());
}

TEST_F(ProceduralBuildingTest, PlayModeDoesNotListenToClearAll) {
    MakeApp(AppController::States::PlayMode);
    ProceduralBuilding* b = MakeBuilding();
    b->Generate(std::vector<ProceduralSpace*>{MakeRoom(0, 0, 4, 3)});
    // First argument false and last true, as in the call that cleared the shell in the Idle state;
    // here the shell must survive it.
    GameEditorEvents::OnRequestClearAll.Invoke(false, false, true);
    EXPECT_TRUE(b->BuildingContoursOuter());
    EXPECT_TRUE(b->wallsMf->sharedMesh);
}
