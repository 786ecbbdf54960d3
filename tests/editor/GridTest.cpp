/*
 * Checks how the grid snaps points and converts between world positions and normalized ones, where
 * the reference rectangle spans 0 to 1 on both axes. Every test gets a fresh grid object from the
 * fixture and writes the grid's public fields directly. The rectangle comes from the scene
 * defaults in one test and from a renderer's world box in another, and in both a position is sent
 * through the two conversions and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/Grid.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using Corvane::Designer::Grid;
using engine::Vector2;
using engine::Vector3;

namespace {
// Compares per axis with an absolute tolerance, since results such as 1.35 are not exact in float.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class GridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        grid = engine::GameObject::Create("Grid")->AddComponent<Grid>();
    }
    void TearDown() override { engine::Application::Reset(); }
    Grid* grid = nullptr;
};
}  // namespace

// Covers halves on both sides of zero: 2.5 goes down to 2, 3.5 up to 4 and -3.5 to -4, which
// rounding halves away from zero would get wrong for 2.5.
TEST_F(GridTest, SnapsToTheLatticeWithHalvesToEven) {
    struct Row {
        Vector3 space, gridPosition, offset, in, out;
    };
    const Row rows[] = {
        {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {2.5f, 0, -3.5f}, {2, 0, -4}},
        {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {3.5f, 0, 0.49f}, {4, 0, 0}},
        {{0.5f, 1, 0.5f}, {0, 0, 0}, {0, 0, 0}, {0.74f, 0, 0.76f}, {0.5f, 0, 1}},
        // Rounded relative to the grid object, then shifted by the offset.
        {{1, 1, 1}, {0.25f, 0, 0}, {0.1f, 0, 0}, {1.2f, 0, 0}, {1.35f, 0, 0}},
        // A zero spacing leaves its axis alone.
        {{1, 0, 1}, {0, 0, 0}, {0, 0, 0}, {1.2f, 0.7f, 0}, {1, 0.7f, 0}},
        {{0.1f, 0.1f, 0.1f}, {0, 0, 0}, {0, 0, 0}, {0.2f, 0, 3.1f}, {0.2f, 0, 3.1f}},
    };
    for (const Row& r : rows) {
        grid->space = r.space;
        grid->offset = r.offset;
        // All three settings are written for each row, so nothing carries over from the row
        // before. In the fourth row 1.2 - 0.25 = 0.95 rounds to 1, and 1 + 0.25 + 0.1 gives 1.35.
        grid->transform()->SetPosition(r.gridPosition);
        ExpectNear(grid->GetNearestPointOnGrid(r.in), r.out);
    }
    // Far away or NaN input does not crash.
    EXPECT_TRUE(std::isfinite(grid->GetNearestPointOnGrid({1e30f, 0, 0}).x));
    EXPECT_TRUE(std::isnan(grid->GetNearestPointOnGrid({NAN, 0, 0}).x));
}

TEST_F(GridTest, ShippedSceneMapsTheFiftyMetreSquare) {
    grid->ApplySceneDefaults();
    ExpectNear(grid->space, {0.1f, 0.1f, 0.1f});
    const Vector2 rows[] = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0.25f, 0.8f}, {-0.2f, 1.5f}};
    for (Vector2 n : rows) {
        // For (0.25, 0.8) this expects (-12.5, 0, 15). The last row lies outside 0 to 1 and must
        // not be clamped: -0.2 gives x = -35.
        ExpectNear(grid->GetWorldPosition(n), {50 * n.x - 25, 0, 50 * n.y - 25});
        Vector2 back = grid->GetNormalizedPosition(grid->GetWorldPosition(n));
        EXPECT_NEAR(back.x, n.x, 1e-6f);
        EXPECT_NEAR(back.y, n.y, 1e-6f);
    }
    EXPECT_FLOAT_EQ(grid->GetWidth(), 50);
}

TEST_F(GridTest, ReferenceRectangleFollowsTheRenderer) {
    // A 10 x 20 ground quad at (100, 0, 0): the renderer's world box wins over the defaults.
    auto* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::MeshFilter>([](engine::MeshFilter& f) {
        f.sharedMesh =
            engine::ToMesh(engine::MeshDraft::Quad({-5, 0, -10}, {10, 0, 0}, {0, 0, 20}));
    });
    auto* renderer = ground->AddComponent<engine::MeshRenderer>();
    ground->transform()->SetPosition({100, 0, 0});
    grid->normalizationRenderer = renderer;
    // The moved quad covers x from 95 to 105 and z from -10 to 10, so this is its lower corner.
    // The next check adds a height of 3, which must not matter.
    EXPECT_EQ(grid->GetNormalizedPosition({95, 0, -10}), Vector2(0, 0));
    EXPECT_EQ(grid->GetNormalizedPosition({105, 3, 10}), Vector2(1, 1));
    const Vector3 p(97.5f, 0, 4);
    Vector3 back = grid->GetWorldPosition(grid->GetNormalizedPosition(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
    // Local position inside a moved parent.
    auto* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetPosition({100, 0, 0});
    // The middle of the rectangle is world (100, 0, 0), exactly where the holder stands, hence a
    // local zero.
    ExpectNear(grid->GetLocalPosition({0.5f, 0.5f}, holder->transform()), {0, 0, 0});
    // A flat box in x gives non-finite values (an invalid scene), not a crash.
    ground->GetComponent<engine::MeshFilter>()->sharedMesh =
        engine::ToMesh(engine::MeshDraft::Quad({0, 0, 0}, {0, 0, 0}, {0, 0, 1}));
    // The box is now 0 wide in x, so dividing by its width cannot give a finite number.
    EXPECT_FALSE(std::isfinite(grid->GetNormalizedPosition({1, 0, 0}).x));
}
