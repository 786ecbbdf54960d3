/*
 * Exercises polygon clipping and polygon offsetting on outlines shaped like walls and rooms.
 * Results are judged mainly by signed area and contour count, so one number covers both size and
 * orientation: outer contours come back counter-clockwise with positive area, holes clockwise with
 * negative area. Later tests look at single corners, at matching start points between two offsets,
 * and at malformed input, where only basic sanity is required.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GeometryTestUtil.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/PolygonClipper.h"

using namespace engine;
using geotest::Star;

namespace {
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Adds signed areas, so a hole wound against its outer contour is subtracted. A wall of 10 with a
// window of 1 gives 10 - 1 = 9.
double TotalArea(const Paths2& ps) {
    double a = 0;
    for (const auto& p : ps) a += SignedArea(p);
    return a;
}

Path2 Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};  // clockwise
}

Path2 Reversed(Path2 p) {
    return Path2(p.rbegin(), p.rend());
}

}  // namespace

TEST(PolygonClipperTest, DifferenceCutsHolesAndOrientsOutersCounterClockwise) {
    // A wall 4 x 2.5 with a window fully inside and a door opening its bottom edge.
    PolygonClipper c;
    c.AddPath(Path2{{0, 0}, {0, 2.5f}, {4, 2.5f}, {4, 0}}, PathRole::Subject);
    c.AddPath(Rect(0.5f, 1, 1.5f, 2), PathRole::Clip);
    Paths2 window = c.Execute(ClipOperation::Difference);
    ASSERT_EQ(window.size(), 2u);
    int outers = 0;
    for (const auto& p : window) outers += SignedArea(p) > 0;
    EXPECT_EQ(outers, 1);
    EXPECT_NEAR(TotalArea(window), 10.0 - 1.0, 1e-6);

    // The same clipper is used again: the wall and window added earlier still count, and the door
    // joins them. The door reaches 0.001 below the wall so that it cuts through the bottom edge
    // instead of merely sharing it. The sliver outside the wall removes nothing, so the door takes
    // 0.9 * 2.1 = 1.89.
    c.AddPath(Path2{{2.5f, -0.001f}, {2.5f, 2.1f}, {3.4f, 2.1f}, {3.4f, -0.001f}}, PathRole::Clip);
    Paths2 both = c.Execute(ClipOperation::Difference);
    EXPECT_NEAR(TotalArea(both), 10.0 - 1.0 - 0.9 * 2.1, 1e-4);
    // Holes covering the whole wall leave nothing.
    PolygonClipper all;
    all.AddPath(Rect(0, 0, 1, 1), PathRole::Subject);
    all.AddPath(Rect(-1, -1, 2, 2), PathRole::Clip);
    EXPECT_TRUE(all.Execute(ClipOperation::Difference).empty());
    // Nothing added.
    EXPECT_TRUE(PolygonClipper().Execute(ClipOperation::Union).empty());
}

TEST(PolygonClipperTest, UnionMergesRoomsSharingAWall) {
    // The two rooms wind in opposite directions on purpose: under the even-odd rule orientation
    // must not matter. Their areas are 12 and 9, hence the 21 expected below.
    Paths2 u =
        PolygonClipper::Union({Rect(0, 0, 4, 3), Reversed(Rect(4, 0, 7, 3))}, FillRule::EvenOdd);
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0].size(), 4u);  // the shared wall and its collinear ends are gone
    EXPECT_NEAR(SignedArea(u[0]), 21.0, 1e-6);
    // Two separate buildings stay two contours.
    EXPECT_EQ(PolygonClipper::Union({Rect(0, 0, 1, 1), Rect(5, 5, 6, 6)}).size(), 2u);
    EXPECT_NEAR(TotalArea(PolygonClipper::Intersection({Rect(0, 0, 2, 2)}, {Rect(1, 1, 3, 3)})),
                1.0, 1e-6);
}

TEST(PolygonClipperTest, OffsetGrowsAndShrinksWhateverTheOrientation) {
    struct Row {
        const char* name;
        Path2 input;
        double delta;
        double miterLimit;
        size_t contours;
        double area;  // total signed area of the result
        // Used by the rows that give no tolerance of their own; the two with very large
        // coordinates set a wider one.
        double tolerance = 1e-3;
    };
    // A positive delta grows the outline on every side, whichever way it winds: 4 x 3 by 0.2
    // becomes 4.4 x 3.4. Shrinking a strip 0.15 high by 0.1 from both sides leaves nothing, so no
    // contour is expected. In the last row 4e16 is a square of side 2e8, so coordinates are held
    // to 1e8 either way.
    const Row rows[] = {
        {"empty", {}, 1.0, 2, 0, 0},
        {"two points", {{0, 0}, {1, 1}}, 1.0, 2, 0, 0},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0, 2, 0, 0},
        {"clockwise grows", Rect(0, 0, 4, 3), 0.2, 2, 1, 4.4 * 3.4},
        {"counter-clockwise grows", Reversed(Rect(0, 0, 4, 3)), 0.2, 2, 1, 4.4 * 3.4},
        {"shrinks", Rect(0, 0, 4, 3), -0.1, 2, 1, 3.8 * 2.8},
        {"too thin to shrink", Rect(0, 0, 4, 0.15f), -0.1, 2, 0, 0},
        {"zero cleans", {{0, 0}, {0, 0}, {0, 1.5f}, {0, 3}, {4, 3}, {4, 0}, {0, 0}}, 0, 2, 1, 12},
        {"NaN point dropped", {{0, 0}, {kNaN, 1}, {0, 3}, {4, 3}, {4, 0}}, 0, 2, 1, 12},
        // Floats hold 1e5 to 1/128 m: the results are that coarse out there.
        {"far away", Rect(1e5f, 1e5f, 1e5f + 4, 1e5f + 3), 0.1, 2, 1, 4.2 * 3.2, 0.1},
        {"huge coordinates clamped", Rect(-1e30f, -1e30f, 1e30f, 1e30f), 0, 2, 1, 4e16, 1e10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PolygonOffsetter o(r.miterLimit, 0.25);
        o.AddPath(r.input);
        Paths2 out = o.Offset(r.delta);
        ASSERT_EQ(out.size(), r.contours);
        EXPECT_NEAR(TotalArea(out), r.area, r.tolerance);
        // Results must be counter-clockwise even when the input was clockwise.
        for (const auto& p : out) EXPECT_GT(SignedArea(p), 0.0);
    }
}

TEST(PolygonClipperTest, MiterLimitDecidesWhetherSharpCornersStayPointed) {
    // A 30 degree corner at the origin: its miter is 1 / sin(15 deg) = 3.86 x the distance.
    const float a = 30 * Mathf::Deg2Rad;
    // The two far corners measure 75 degrees, with a miter of 1 / sin(37.5 deg) = 1.64. That is
    // below both limits, so only the corner at the origin reacts to the change of limit.
    const Path2 wedge = {{0, 0}, {10 * std::cos(a), 10 * std::sin(a)}, {10, 0}};
    for (double limit : {10.0, 2.0}) {
        PolygonOffsetter o(limit, 0.25);
        o.AddPath(wedge);
        Paths2 out = o.Offset(0.2);
        ASSERT_EQ(out.size(), 1u);
        float minX = 0;
        for (auto p : out[0]) minX = std::min(minX, p.x);
        if (limit == 10.0)
            EXPECT_NEAR(minX, -0.2f / std::sin(15 * Mathf::Deg2Rad) * std::cos(15 * Mathf::Deg2Rad),
                        1e-3f);
        else
            EXPECT_GT(minX, -0.2f * 2.0f);
        // Cutting off the sharp tip replaces one point by two, which turns the triangle into four
        // corners.
        EXPECT_EQ(out[0].size(), limit == 10.0 ? 3u : 4u);
    }
}

// The room walls pair point i of the outline with point i of the inner outline.
TEST(PolygonClipperTest, OffsetByZeroAndInwardsKeepCorrespondingStartPoints) {
    const Paths2 shapes = {
        Rect(0, 0, 4, 3),
        {{0, 0}, {0, 4}, {2, 4}, {2, 2}, {5, 2}, {5, 0}},                  // L
        {{0, 0}, {0, 5}, {1, 5}, {1, 1}, {3, 1}, {3, 5}, {4, 5}, {4, 0}},  // U
        {{0, 0}, {1, 3}, {4, 4}, {5, 1}},                                  // skewed
    };
    for (const auto& shape : shapes)
        for (const Path2& input : {shape, Reversed(shape)}) {
            PolygonOffsetter o(2, 0.25);
            o.AddPath(input);
            Paths2 normal = o.Offset(0), inner = o.Offset(-0.1);
            ASSERT_EQ(normal.size(), 1u);
            ASSERT_EQ(inner.size(), 1u);
            ASSERT_EQ(normal[0].size(), inner[0].size());
            // A start point shifted by one would put a pair at least about an edge length apart,
            // far over the bound of 0.2. The tightest case is the skewed shape's 60.3 degree
            // corner, which moves 0.1 / sin(30.1 deg) = 0.199 and still stays under the miter
            // limit of 2.
            for (size_t i = 0; i < normal[0].size(); ++i)
                EXPECT_LT(Distance(normal[0][i], inner[0][i]), 0.1f * 2.0f) << i;
        }
}

TEST(PolygonClipperTest, BadOutlinesNeverCrash) {
    const Paths2 inputs = {
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},                  // bow tie
        {{0, 0}, {0, 3}, {0, 6}, {0, 3}, {4, 3}, {4, 0}},  // spike
        Star(100, 5, 1),                                   // 200 corners
        {{kNaN, kNaN}, {kNaN, 0}, {0, kNaN}},
        {{0, 0}, {1e-7f, 0}, {0, 1e-7f}},  // below the integer resolution
    };
    // No contour count is asserted here, since an unusable outline may give nothing. Whatever does
    // come back must have positive area after an offset and finite points after a difference.
    for (const auto& in : inputs) {
        for (double delta : {0.0, 0.1, -0.1}) {
            PolygonOffsetter o(2, 0.25);
            o.AddPath(in);
            for (const auto& p : o.Offset(delta)) EXPECT_GT(SignedArea(p), 0.0);
        }
        Paths2 d = PolygonClipper::Difference({in}, {Rect(0.5f, 0.5f, 1, 1)});
        for (const auto& p : d)
            for (auto q : p) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    }
    // The star does not cross itself, so the union must return it as one contour without merging
    // close corners.
    Paths2 star = PolygonClipper::Union({Star(100, 5, 1)});
    ASSERT_EQ(star.size(), 1u);
    EXPECT_EQ(star[0].size(), 200u);
}
