#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/render/Mesh.h"

using engine::Mesh;
using engine::Vector3;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

// The box holds every finite vertex; a vertex with any non-finite coordinate is left out,
// wherever it stands, and a mesh with none finite gets the zero box at the origin.
TEST(MeshTest, BoundsSkipNonFiniteVertices) {
    struct Case {
        const char* what;
        std::vector<Vector3> vertices;
        Vector3 min, max;
    };
    const std::vector<Case> cases{
        {"empty", {}, {0, 0, 0}, {0, 0, 0}},
        {"none finite", {{kNaN, 0, 0}, {0, kInf, 0}, {0, 0, -kInf}}, {0, 0, 0}, {0, 0, 0}},
        {"one point", {{1, 2, 3}}, {1, 2, 3}, {1, 2, 3}},
        {"non-finite first",
         {{kNaN, 9, 9}, {-kInf, 9, 9}, {1, 2, 3}, {-1, 5, 0}},
         {-1, 2, 0},
         {1, 5, 3}},
        {"non-finite between and last",
         {{1, 1, 1}, {100, kNaN, 100}, {2, -3, 4}, {0, 0, kInf}},
         {1, -3, 1},
         {2, 1, 4}},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.vertices = c.vertices;
        mesh.RecalculateBounds();
        EXPECT_EQ(mesh.bounds.min(), c.min) << c.what;
        EXPECT_EQ(mesh.bounds.max(), c.max) << c.what;
    }
}
