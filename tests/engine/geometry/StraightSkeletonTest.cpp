/*
 * Checks the splitting of an outline, with or without holes, into one face per edge, as the slopes
 * of a hipped roof would divide it. The tests share a few rules: a face begins with the two ends
 * of its edge, faces follow the order of the edges, and their signed areas add up to the area
 * enclosed. Refused input must yield no faces together with an error text. Further cases cover
 * large coordinates, numerically difficult outlines, holes, and shapes whose faces meet in one
 * point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/StraightSkeleton.h"

using namespace engine;

namespace {
Path2 Reversed(const Path2& p) {
    return Path2(p.rbegin(), p.rend());
}
}  // namespace

TEST(StraightSkeletonTest, GivesOneFacePerEdgeStartingWithTheEdge) {
    const Path2 rect = {{0, 0}, {0, 8}, {10, 8}, {10, 0}};  // clockwise, 10 x 8
    const Path2 ell = {{0, 0}, {0, 6}, {3, 6}, {3, 3}, {8, 3}, {8, 0}};
    for (const Path2& outline : {rect, Reversed(rect), ell, Reversed(ell)}) {
        // Signed area is negative for a clockwise outline, so its sign tells the winding that the
        // faces have to share.
        const bool clockwise = SignedArea(outline) < 0;
        std::string error;
        auto faces = StraightSkeleton::Generate(outline, &error);
        ASSERT_EQ(faces.size(), outline.size()) << error;
        double area = 0;
        for (size_t i = 0; i < faces.size(); ++i) {
            ASSERT_GE(faces[i].size(), 3u);
            EXPECT_EQ(faces[i][0], outline[i]);
            // The modulo closes the ring: the last face belongs to the edge from the last point
            // back to the first.
            EXPECT_EQ(faces[i][1], outline[(i + 1) % outline.size()]);
            // Faces keep the outline's orientation and tile it.
            EXPECT_EQ(SignedArea(faces[i]) < 0, clockwise) << i;
            area += SignedArea(faces[i]);
        }
        // Signed areas are added, so a face turned the wrong way would lower the total instead of
        // hiding in it.
        EXPECT_NEAR(area, SignedArea(outline), 1e-4);
    }
    // The rectangle: hip ends of three points on the short sides, the ridge 4 from the eaves.
    auto faces = StraightSkeleton::Generate(rect);
    // Edge 0 is the left side, 8 long, whose face is a triangle with its apex at (4, 4). Edge 1 is
    // the top, whose face also takes in the ridge from (4, 4) to (6, 4) and so has four points.
    EXPECT_EQ(faces[0].size(), 3u);
    EXPECT_EQ(faces[1].size(), 4u);
    EXPECT_EQ(faces[2].size(), 3u);
    float ridge = 0;
    // Edge 1 lies on y = 8, so 8 - p.y is a point's distance from it, and the largest one is the
    // ridge's.
    for (auto p : faces[1]) ridge = std::max(ridge, 8 - p.y);
    EXPECT_NEAR(ridge, 4.0f, 1e-5f);
}

TEST(StraightSkeletonTest, RefusesOutlinesItCannotRoof) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        Path2 outline;
        size_t faces;
    };
    // Faces are counted after clean-up: six points with two repeats leave a square with 4 faces. A
    // point in the middle of a straight side is kept, though, and splits that side into two edges,
    // which gives 5.
    const Row rows[] = {
        {"empty", {}, 0},
        {"two points", {{0, 0}, {1, 0}}, 0},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0},
        {"spike", {{0, 0}, {0, 3}, {0, 6}, {0, 3}, {4, 3}, {4, 0}}, 0},
        {"repeated points are dropped", {{0, 0}, {0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}}, 4},
        {"NaN point is dropped", {{0, 0}, {nan, 1}, {0, 2}, {2, 2}, {2, 0}}, 4},
        {"collinear corner", {{0, 0}, {0, 4}, {0, 8}, {10, 8}, {10, 0}}, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string error;
        auto faces = StraightSkeleton::Generate(r.outline, &error);
        EXPECT_EQ(faces.size(), r.faces);
        // Ties the two results together: the error text is filled exactly when no faces are
        // expected.
        EXPECT_EQ(error.empty(), r.faces > 0) << error;
    }
}

TEST(StraightSkeletonTest, HandlesManyCornersAndFarAwayOutlines) {
    Path2 circle;
    for (int i = 0; i < 200; ++i) {
        // The negative angle makes the points run clockwise. Around 1e4 neighbouring floats are
        // about 0.001 apart and the circle's edges about 0.19 long, so the corners stay distinct
        // but are noticeably rounded.
        float a = -2 * Mathf::PI * i / 200;  // clockwise
        circle.push_back({1e4f + 6 * std::cos(a), 1e4f + 6 * std::sin(a)});
    }
    auto faces = StraightSkeleton::Generate(circle);
    ASSERT_EQ(faces.size(), 200u);
    for (const auto& f : faces) EXPECT_GE(f.size(), 3u);
}

// Outlines of slanted rooms beside straight ones whose skeleton points doubles cannot place:
// the library falls back on exact numbers there, and every point must come back finite.
TEST(StraightSkeletonTest, PointsPlacedWithExactNumbersAreFinite) {
    // Hexadecimal literals state each coordinate bit for bit. These cases depend on the exact
    // values, so rounding or tidying them could quietly move the outlines off the path under test.
    const Path2 outlines[] = {
        {{0x1.5f7f8cp-1f, -0x1.0ef51ap+2f},
         {-0x1.ccc1p-1f, -0x1.1d29dcp+0f},
         {-0x1.215a08p-2f, -0x1.99999ap-1f},
         {-0x1.99999ap-1f, -0x1.99999ap-1f},
         {-0x1.99999ap-1f, -0x1.99999ap-4f},
         {-0x1.a66666p+1f, -0x1.99999ap-4f},
         {-0x1.a66666p+1f, 0x1.8p+1f},
         {-0x1.99999ap-1f, 0x1.8p+1f},
         {-0x1.99999ap-1f, 0x1.333334p+2f},
         {0x1.c342eep-1f, 0x1.333334p+2f},
         {0x1.11c6d2p+0f, 0x1.2729dcp+2f},
         {0x1.d7fe08p+0f, 0x1.8819bap+2f},
         {0x1.20f44ap+2f, 0x1.30b4b8p+2f},
         {0x1.3eb94ep+1f, 0x1.99999ap-1f},
         {0x1.6e949ap+1f, 0x1.99999ap-1f},
         {0x1.f4eceap+1f, 0x1.556e04p+0f},
         {0x1.5ffe86p+2f, -0x1.c93c8ap+0f}},
        {{0x1.ep+2f, -0x1.99999ap+1f},
         {0x1.4cccccp+1f, -0x1.99999ap+1f},
         {0x1.4cccccp+1f, -0x1.0cccccp+1f},
         {-0x1.b33334p+0f, -0x1.0cccccp+1f},
         {-0x1.b33334p+0f, 0x1.0cccccp+1f},
         {-0x1.11e108p-3f, 0x1.0cccccp+1f},
         {-0x1.fc654p-5f, 0x1.8p+1f},
         {0x1.c381d8p+0f, 0x1.8p+1f},
         {0x1.0251c2p+1f, 0x1.0cccccp+1f},
         {0x1.91273ep+1f, 0x1.0cccccp+1f},
         {0x1.cp+1f, 0x1.bbe814p+0f},
         {0x1.cp+1f, -0x1.99999ap-3f},
         {0x1.ep+2f, -0x1.99999ap-3f}},
    };
    for (const Path2& outline : outlines) {
        // The number of points tells the two outlines apart in a failure message: 17 and 13.
        SCOPED_TRACE(outline.size());
        std::string error;
        auto faces = StraightSkeleton::Generate(outline, &error);
        ASSERT_EQ(faces.size(), outline.size()) << error;
        double area = 0;
        for (const auto& f : faces) {
            // Checked before the area is compared, so that a point which is not finite is reported
            // as such and not as a wrong total.
            for (auto p : f) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            area += SignedArea(f);
        }
        EXPECT_NEAR(area, SignedArea(outline), 1e-3);
    }
}

// A courtyard: the outline's faces and then the hole's, each starting with its edge, together
// tiling the outline minus the hole; the hole's faces rise away from it as the outline's do.
TEST(StraightSkeletonTest, HolesGetFacesOfTheirOwn) {
    const Path2 outer = {{0, 0}, {0, 12}, {12, 12}, {12, 0}};  // clockwise
    const Path2 hole = {{4, 4}, {8, 4}, {8, 8}, {4, 8}};       // the other way round
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "counter-clockwise outline" : "clockwise outline");
        const Path2 o = flip ? Reversed(outer) : outer;
        const Path2 h = flip ? Reversed(hole) : hole;
        std::string error;
        auto faces = StraightSkeleton::Generate(o, std::vector<Path2>{h}, &error);
        ASSERT_EQ(faces.size(), 8u) << error;
        double area = 0;
        for (size_t i = 0; i < faces.size(); ++i) {
            // The first four faces belong to the outline and the next four to the hole. Both rings
            // have four corners, so i % 4 is the edge within its ring.
            const Path2& ring = i < 4 ? o : h;
            const size_t e = i % 4;
            EXPECT_EQ(faces[i][0], ring[e]) << i;
            EXPECT_EQ(faces[i][1], ring[(e + 1) % 4]) << i;
            // The hole winds against the outline, yet its faces must carry the outline's
            // orientation.
            EXPECT_EQ(SignedArea(faces[i]) < 0, SignedArea(o) < 0) << i;
            area += SignedArea(faces[i]);
            // The ring between the two squares is 4 wide: every skeleton point is 2 from both.
            for (size_t p = 2; p < faces[i].size(); ++p) {
                const Vector2 q = faces[i][p];
                // Distance from the hole, measured square-wise from the shared centre (6, 6) and
                // less the hole's half width of 2. The skeleton corner (2, 2) gives max(4, 4) - 2
                // = 2. The loop starts at index 2 because the first two points are the edge
                // itself.
                const float toHole = std::max(std::fabs(q.x - 6), std::fabs(q.y - 6)) - 2;
                EXPECT_NEAR(toHole, 2.0f, 1e-4f) << i;
            }
        }
        // The hole's signed area has the opposite sign, so adding it subtracts: -144 + 16 = -128
        // for the clockwise outline.
        EXPECT_NEAR(area, SignedArea(o) + SignedArea(h), 1e-4);
    }
    // A hole drawn the same way round as the outline is read the other way.
    auto same = StraightSkeleton::Generate(outer, std::vector<Path2>{Reversed(hole)});
    EXPECT_EQ(same.size(), 8u);
}

TEST(StraightSkeletonTest, RefusesHolesItCannotRoofAround) {
    const Path2 outer = {{0, 0}, {0, 12}, {12, 12}, {12, 0}};
    const Path2 hole = {{4, 4}, {8, 4}, {8, 8}, {4, 8}};
    struct Row {
        const char* name;
        std::vector<Path2> holes;
        size_t faces;
    };
    // Accepted holes add a face per edge: 4 + 4 + 4 = 12 with two of them. One bad hole refuses
    // the whole outline, even beside a good one, so no partial set of faces is expected.
    const Row rows[] = {
        {"no holes", {}, 4},
        {"two holes", {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}, hole}, 12},
        {"hole outside", {{{14, 4}, {16, 4}, {16, 6}, {14, 6}}}, 0},
        {"hole crossing the outline", {{{-1, 4}, {2, 4}, {2, 6}, {-1, 6}}}, 0},
        {"hole touching the outline", {{{0, 4}, {2, 4}, {2, 6}, {0, 6}}}, 0},
        {"overlapping holes", {hole, {{5, 5}, {9, 5}, {9, 9}, {5, 9}}}, 0},
        {"hole inside a hole", {hole, {{5, 5}, {7, 5}, {7, 7}, {5, 7}}}, 0},
        {"hole with two points", {{{4, 4}, {8, 4}}}, 0},
        {"self-crossing hole", {{{4, 4}, {8, 8}, {8, 4}, {4, 8}}}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string error;
        auto faces = StraightSkeleton::Generate(outer, r.holes, &error);
        EXPECT_EQ(faces.size(), r.faces);
        EXPECT_EQ(error.empty(), r.faces > 0) << error;
    }
}

// Outlines whose edges all touch one circle: every face is the triangle from its edge to the
// centre. Outlines that only look round keep their own skeleton.
TEST(StraightSkeletonTest, RoundOutlinesMeetAtTheCentre) {
    // The stretch applies to x only. At 1 the corners lie on a circle; any other positive value
    // gives an ellipse, whose edges no longer touch one common circle.
    auto round = [](int corners, float radius, Vector2 centre, float stretch) {
        Path2 out;
        for (int i = 0; i < corners; ++i) {
            float a = -2 * Mathf::PI * i / corners;
            out.push_back(
                {centre.x + stretch * radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
        return out;
    };
    struct Row {
        const char* name;
        Path2 outline;
        bool pyramid;
        Vector2 centre;
    };
    const Row rows[] = {
        {"32 corners", round(32, 4, {5, 5}, 1), true, {5, 5}},
        {"200 corners far away", round(200, 6, {1e4f, 1e4f}, 1), true, {1e4f, 1e4f}},
        {"square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true, {1, 1}},
        {"rhombus", {{0, 0}, {1, 2}, {2, 0}, {1, -2}}, true, {1, 0}},
        {"ellipse", round(32, 4, {5, 5}, 1.5f), false, {5, 5}},
        {"rectangle", {{0, 0}, {0, 2}, {3, 2}, {3, 0}}, false, {1.5f, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto faces = StraightSkeleton::Generate(r.outline);
        ASSERT_EQ(faces.size(), r.outline.size());
        bool allMeet = true;
        double area = 0;
        for (const auto& f : faces) {
            // Testing the size first keeps f[2] within bounds. The allowed error grows with the
            // centre's x because floats get coarser there: about 0.001 at 5 and 0.011 at 1e4.
            allMeet &= f.size() == 3 && Distance(f[2], r.centre) < 1e-3f * (1 + r.centre.x / 1e3f);
            area += SignedArea(f);
        }
        // Works both ways: for the ellipse and the rectangle at least one face must fail to be a
        // triangle ending at the centre.
        EXPECT_EQ(allMeet, r.pyramid);
        // The tolerance is a thousandth of the outline's own area, about 0.11 for the circle of
        // radius 6.
        EXPECT_NEAR(area, SignedArea(r.outline), 1e-3 * std::fabs(SignedArea(r.outline)));
    }
}
