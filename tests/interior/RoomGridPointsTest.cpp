#include <gtest/gtest.h>

#include "interior/RoomGridPoints.h"

using engine::Vector2;
using Tovrin::RoomGridPoints;

namespace {
engine::Path2 Rect(float x0, float z0, float x1, float z1) {
    return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}
}  // namespace

// The grid runs through the point asked for, nearest first, inside the rooms only, and a point
// on the wall two rooms share comes once.
TEST(RoomGridPoints, NearestFirstInsideTheRoomsOnly) {
    const engine::Paths2 rooms{Rect(0, 0, 2, 1), Rect(2, 0, 3, 1)};
    const auto points = RoomGridPoints({1.05f, 0.55f}, rooms, 0.5f);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), Vector2(1.05f, 0.55f));
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_LE(engine::Distance(points[i - 1], {1.05f, 0.55f}),
                  engine::Distance(points[i], {1.05f, 0.55f}) + 1e-6f);
        EXPECT_GT(points[i].x, 0.0f);
        EXPECT_LT(points[i].x, 3.0f);
        EXPECT_GT(points[i].y, 0.0f);
        EXPECT_LT(points[i].y, 1.0f);
    }
    // x from 0.05 to 2.55 in steps of 0.5, z 0.05 and 0.55.
    EXPECT_EQ(points.size(), 12u);
    // Within 0.6: the point itself, its neighbours left and right and the one below.
    EXPECT_EQ(RoomGridPoints({1.05f, 0.55f}, rooms, 0.5f, 0.6f).size(), 4u);
    // Outside every room, the nearest room points come first.
    EXPECT_LT(RoomGridPoints({-4.0f, 0.5f}, rooms, 0.25f).front().x, 0.3f);
    EXPECT_TRUE(RoomGridPoints({1, 1}, {}, 0.5f).empty());
    EXPECT_TRUE(RoomGridPoints({1, 1}, rooms, 0.0f).empty());
}
