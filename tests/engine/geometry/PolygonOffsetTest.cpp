/*
 * Checks an offset that moves the edges of a polygon while returning exactly as many points as it
 * was given, in the same order. Degenerate input is expected back unchanged, and the direction of
 * movement must not depend on winding.
 */
#include <gtest/gtest.h>

#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/PolygonOffset.h"

using namespace engine;

TEST(PolygonOffsetTest, MovesEveryEdgeOutwardsKeepingOneVertexEach) {
    struct Row {
        const char* name;
        Path2 input;
        float distance;
        Path2 expected;
    };
    // A negative distance moves edges inwards: 10 x 8 by -1 runs from (1, 1) to (9, 7). Both
    // copies of a repeated point must land on the same corner, so indices still match the input.
    const Row rows[] = {
        {"empty", {}, 1, {}},
        {"two points unchanged", {{0, 0}, {1, 0}}, 1, {{0, 0}, {1, 0}}},
        {"collinear unchanged", {{0, 0}, {1, 0}, {2, 0}}, 1, {{0, 0}, {1, 0}, {2, 0}}},
        {"clockwise",
         {{0, 0}, {0, 8}, {10, 8}, {10, 0}},
         0.3f,
         {{-0.3f, -0.3f}, {-0.3f, 8.3f}, {10.3f, 8.3f}, {10.3f, -0.3f}}},
        {"counter-clockwise",
         {{0, 0}, {10, 0}, {10, 8}, {0, 8}},
         0.3f,
         {{-0.3f, -0.3f}, {10.3f, -0.3f}, {10.3f, 8.3f}, {-0.3f, 8.3f}}},
        {"shrink", {{0, 0}, {0, 8}, {10, 8}, {10, 0}}, -1, {{1, 1}, {1, 7}, {9, 7}, {9, 1}}},
        {"collinear middle point",
         {{0, 0}, {0, 4}, {0, 8}, {10, 8}, {10, 0}},
         1,
         {{-1, -1}, {-1, 4}, {-1, 9}, {11, 9}, {11, -1}}},
        {"repeated point",
         {{0, 0}, {0, 8}, {0, 8}, {10, 8}, {10, 0}},
         1,
         {{-1, -1}, {-1, 9}, {-1, 9}, {11, 9}, {11, -1}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Path2 out = OffsetPolygon(r.input, r.distance);
        ASSERT_EQ(out.size(), r.expected.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].x, r.expected[i].x, 1e-5f) << i;
            EXPECT_NEAR(out[i].y, r.expected[i].y, 1e-5f) << i;
        }
    }
    // A needle corner is capped instead of shooting off.
    Path2 needle = OffsetPolygon(Path2{{0, 0}, {0, 1}, {1000, 0.5f}}, 0.1f);
    // Uncapped, the tip would shoot about 0.1 / 0.0005 = 200 past x = 1000, some 700 from the
    // middle.
    for (auto p : needle) EXPECT_LT(Distance(p, Vector2(500, 0.5f)), 520.0f);
}
