/*
 * Checks the search for the interior point farthest from a polygon's edges. The first test
 * confirms the result both against a plain recomputation at the returned point and against a
 * distance worked out by hand. The second covers input that encloses no area, where a fallback
 * point and a zero distance are expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/PoleOfInaccessibility.h"

using namespace engine;

namespace {

// Even-odd inside test and nearest-edge distance, written out plainly to check the search by.
bool Inside(const Paths2& rings, Vector2 p) {
    // An edge counts only if its ends lie on different sides of p.y, so a horizontal edge never
    // reaches the division. For an empty ring size() - 1 wraps around, but the loop body does not
    // run.
    bool inside = false;
    for (const Path2& r : rings)
        for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
            if ((r[j].y > p.y) != (r[i].y > p.y) &&
                p.x < (r[i].x - r[j].x) * (p.y - r[j].y) / (r[i].y - r[j].y) + r[j].x)
                inside = !inside;
    return inside;
}
float EdgeDistance(const Paths2& rings, Vector2 p) {
    float best = std::numeric_limits<float>::max();
    for (const Path2& r : rings)
        for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
            best = std::min(best, Distance(p, ClosestPointOnSegment(p, r[j], r[i])));
    return best;
}

// 1 + sqrt 2 over sqrt 2: where a corner's two walls and the reflex corner across from it are
// equally far, in units of the arm's width.
const float kCornerPole = std::sqrt(2.0f) / (1.0f + std::sqrt(2.0f));

}  // namespace

TEST(PoleOfInaccessibilityTest, FindsThePointFarthestFromTheEdgesInsideEveryShape) {
    struct Row {
        const char* name;
        Paths2 rings;
        float distance;
    };
    // In the L, a point (d, d) is d from both outer walls and sqrt 2 * (2 - d) from the reflex
    // corner at (2, 2). These are equal at d = 1.17, which is 2 * kCornerPole.
    const Row rows[] = {
        {"rectangle", {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}, 1.0f},
        // The centroid of these lies outside them.
        {"L, arms 2 wide", {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}}}, 2 * kCornerPole},
        {"U, arms 2 wide",
         {{{0, 0}, {6, 0}, {6, 5}, {4, 5}, {4, 1}, {2, 1}, {2, 5}, {0, 5}}},
         1.0f},
        {"clockwise rectangle", {{{0, 0}, {0, 2}, {4, 2}, {4, 0}}}, 1.0f},
        {"ring around a courtyard",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}},
         3 * kCornerPole},
        {"two parts: the larger wins",
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{5, 0}, {9, 0}, {9, 4}, {5, 4}}},
         2.0f},
        {"a point that is not finite is skipped",
         {{{0, 0}, {4, 0}, {std::nanf(""), 1}, {4, 2}, {0, 2}}},
         1.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const PolygonPole pole = PoleOfInaccessibility(r.rings, 0.01f);
        // The recomputation needs the ring without its NaN point, so that (4, 0) and (4, 2) are
        // joined by a real edge. Testing x is enough because the table puts NaN only there.
        Paths2 finite;
        for (const Path2& ring : r.rings) {
            Path2& kept = finite.emplace_back();
            for (Vector2 p : ring)
                if (std::isfinite(p.x)) kept.push_back(p);
        }
        EXPECT_TRUE(Inside(finite, pole.point)) << pole.point.x << ", " << pole.point.y;
        // The distance must belong to the returned point almost exactly, while the optimum on the
        // next line need only be met within the requested precision of 0.01.
        EXPECT_NEAR(pole.distance, EdgeDistance(finite, pole.point), 1e-4f);
        EXPECT_NEAR(pole.distance, r.distance, 0.01f);
    }
}

TEST(PoleOfInaccessibilityTest, WithoutAreaGivesTheFirstPointAndNoDistance) {
    struct Row {
        const char* name;
        Paths2 rings;
        Vector2 point;
    };
    // With no finite point to fall back on, the expected result is the origin.
    const Row rows[] = {
        {"no rings", {}, {0, 0}},
        {"an empty ring", {{}}, {0, 0}},
        {"two points", {{{1, 2}, {3, 4}}}, {1, 2}},
        {"points in a line", {{{1, 1}, {2, 2}, {3, 3}}}, {1, 1}},
        {"one point repeated", {{{5, 5}, {5, 5}, {5, 5}}}, {5, 5}},
        {"nothing finite", {{{std::nanf(""), 0}, {INFINITY, 1}}}, {0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const PolygonPole pole = PoleOfInaccessibility(r.rings);
        EXPECT_EQ(pole.point, r.point);
        EXPECT_EQ(pole.distance, 0.0f);
    }
}
