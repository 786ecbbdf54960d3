/*
 * Checks that contours are turned into triangles covering the right region and facing the
 * requested way. The main test feeds each shape through twice with opposite normals, then compares
 * the filled area, vertex count, normals and indices of the resulting mesh. The second test uses
 * other planes and the one-call form, and covers missing normals, a zero normal and reuse of a
 * tessellator.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "GeometryTestUtil.h"
#include "engine/geometry/PolygonTessellator.h"

using namespace engine;
using geotest::Star;

namespace {
const float kNaN = std::numeric_limits<float>::quiet_NaN();

Path2 Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

}  // namespace

// Contours in the (x, y) plane, tessellated with the Odd rule facing +z or -z: the filled area
// and the facing of every triangle.
TEST(PolygonTessellatorTest, FillsOddRegionsFacingTheNormal) {
    struct Row {
        const char* name;
        Paths2 contours;
        // A negative value switches the area check off, as the star row does.
        double area;
        int extraVertices;  // created at crossings; -1: not checked
    };
    // Under the odd rule a region covered twice is empty. The two squares of area 4 share a strip
    // of 2, so 4 + 4 - 2 * 2 = 4 remains. The bow tie crosses itself at (1, 1), which adds one
    // vertex and leaves two triangles of area 1.
    const Row rows[] = {
        {"nothing", {}, 0, 0},
        {"two points", {{{0, 0}, {1, 1}}}, 0, 0},
        {"collinear", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, 0, -1},
        {"square clockwise", {Rect(0, 0, 2, 2)}, 4, 0},
        {"square counter-clockwise", {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}, 4, 0},
        {"square with hole", {Rect(0, 0, 4, 4), Rect(1, 1, 2, 2)}, 15, 0},
        {"hole in the same orientation",
         {Rect(0, 0, 4, 4), {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
         15,
         0},
        {"overlapping squares cancel", {Rect(0, 0, 2, 2), Rect(1, 0, 3, 2)}, 4, -1},
        {"bow tie", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, 2, 1},
        {"repeated points", {{{0, 0}, {0, 0}, {0, 2}, {0, 2}, {2, 2}, {2, 0}, {0, 0}}}, 4, -1},
        {"collinear run", {{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 0}}}, 4, 0},
        {"spike", {{{0, 0}, {0, 2}, {0, 5}, {0, 2}, {2, 2}, {2, 0}}}, 4, -1},
        {"NaN point", {{{0, 0}, {kNaN, 1}, {0, 2}, {2, 2}, {2, 0}}}, 4, 0},
        {"thin", {Rect(0, 0, 10, 0.001f)}, 0.01, 0},
        {"far away", {Rect(1e6f, 1e6f, 1e6f + 2, 1e6f + 2)}, 4, 0},
        {"200 corners", {Star(100, 5, 4)}, -1, 0},
    };
    for (const Row& r : rows) {
        for (Vector3 n : {Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
            SCOPED_TRACE(std::string(r.name) + (n.z > 0 ? " +z" : " -z"));
            PolygonTessellator t;
            t.AddContours(r.contours);
            MeshDraft d = t.Tessellate(WindingRule::Odd, n);
            EXPECT_TRUE(geotest::AllFace(d, n));
            if (r.area >= 0) {
                // The tolerance has a fixed part for small shapes and a part that grows with the
                // area.
                EXPECT_NEAR(geotest::FacingArea(d, n), r.area, 1e-3 + r.area * 1e-6);
            }
            // Input vertices are expected to survive even in the middle of a straight run, while
            // points with a NaN coordinate are dropped. The mesh should therefore hold the finite
            // points plus those made at crossings.
            size_t finite = 0;
            for (const auto& c : r.contours)
                for (auto p : c) finite += std::isfinite(p.x) && std::isfinite(p.y);
            if (r.extraVertices >= 0) {
                EXPECT_EQ(d.vertices.size(), finite + static_cast<size_t>(r.extraVertices));
            }
            // The normals run parallel to the vertices, one for one, so a mismatch ends the test
            // before they are compared.
            ASSERT_EQ(d.normals.size(), d.vertices.size());
            for (auto v : d.normals) EXPECT_EQ(v, n);
            for (int i : d.triangles) ASSERT_LT(i, d.vertexCount());
        }
    }
}

// The way the generators call it: a floor in (x, z) facing up, a wall in (x, y).
TEST(PolygonTessellatorTest, FacesTheProjectionNormalInAnyPlane) {
    const std::vector<Vector3> floor = {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}};
    // The floor is given in both windings; the normal alone must decide which way the triangles
    // face.
    for (const auto& contour : {floor, std::vector<Vector3>(floor.rbegin(), floor.rend())}) {
        MeshDraft d = PolygonTessellator::Fill(contour, {0, 1, 0});
        EXPECT_TRUE(geotest::AllFace(d, {0, 1, 0}));
        EXPECT_NEAR(geotest::FacingArea(d, {0, 1, 0}), 12.0, 1e-5);
    }
    // Without normals the vertices keep (0, 0, 0).
    MeshDraft bare = PolygonTessellator::Fill(floor, {0, 2, 0}, WindingRule::Odd, false);
    // The normal passed in has length 2, so it need not be a unit vector to choose the plane.
    EXPECT_EQ(bare.normals[0], Vector3(0.0f));
    // A guessed normal still gives one consistent facing.
    MeshDraft guessed = PolygonTessellator::Fill(Paths2{Rect(0, 0, 1, 1)}, {0, 0, 0});
    EXPECT_EQ(guessed.triangleCount(), 2);
    // With a zero normal the side is left to the tessellator. The absolute value accepts either
    // facing, but triangles facing opposite ways would cancel and miss 1.
    EXPECT_NEAR(std::fabs(geotest::FacingArea(guessed, {0, 0, 1})), 1.0, 1e-6);
    // A reused tessellator starts afresh after Clear.
    PolygonTessellator t;
    t.AddContour(std::span<const Vector3>(floor));
    EXPECT_EQ(t.Tessellate(WindingRule::Odd, {0, 1, 0}).triangleCount(), 2);
    // Without this the floor's contour could still take part in the next call, which must give no
    // triangles.
    t.Clear();
    EXPECT_EQ(t.contourCount(), 0);
    EXPECT_TRUE(t.Tessellate(WindingRule::Odd, {0, 1, 0}).triangles.empty());
}
