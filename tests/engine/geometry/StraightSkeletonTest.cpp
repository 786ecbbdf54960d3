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
        const bool clockwise = SignedArea(outline) < 0;
        std::string error;
        auto faces = StraightSkeleton::Generate(outline, &error);
        ASSERT_EQ(faces.size(), outline.size()) << error;
        double area = 0;
        for (size_t i = 0; i < faces.size(); ++i) {
            ASSERT_GE(faces[i].size(), 3u);
            EXPECT_EQ(faces[i][0], outline[i]);
            EXPECT_EQ(faces[i][1], outline[(i + 1) % outline.size()]);
            // Faces keep the outline's orientation and tile it.
            EXPECT_EQ(SignedArea(faces[i]) < 0, clockwise) << i;
            area += SignedArea(faces[i]);
        }
        EXPECT_NEAR(area, SignedArea(outline), 1e-4);
    }
    // The rectangle: hip ends of three points on the short sides, the ridge 4 from the eaves.
    auto faces = StraightSkeleton::Generate(rect);
    EXPECT_EQ(faces[0].size(), 3u);
    EXPECT_EQ(faces[1].size(), 4u);
    EXPECT_EQ(faces[2].size(), 3u);
    float ridge = 0;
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
        EXPECT_EQ(error.empty(), r.faces > 0) << error;
    }
}

TEST(StraightSkeletonTest, HandlesManyCornersAndFarAwayOutlines) {
    Path2 circle;
    for (int i = 0; i < 200; ++i) {
        float a = -2 * Mathf::PI * i / 200;  // clockwise
        circle.push_back({1e4f + 6 * std::cos(a), 1e4f + 6 * std::sin(a)});
    }
    auto faces = StraightSkeleton::Generate(circle);
    ASSERT_EQ(faces.size(), 200u);
    for (const auto& f : faces) EXPECT_GE(f.size(), 3u);
}
