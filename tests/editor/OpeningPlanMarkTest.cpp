/*
 * Tests the flat marks that stand for doors, windows and plain openings on the plan, first as bare
 * geometry and then in a scene. The geometry test calls the draft builder directly and checks
 * height, facing and reach. The scene test places two openings on a room and follows their marks
 * through a colour change, a switch to the 3D view, a rebuild there and the switch back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "building/DrawerTestScene.h"
#include "editor/OpeningPlanMark.h"
#include "engine/core/GameObject.h"
#include "ui/menus/MyManager.h"

using namespace drawertest;
using Tovrin::OpeningPlanMark;
using Type = OpeningPlanMark::OpeningType;

namespace {

// Starts inside out, so the first vertex replaces both ends. Without vertices it stays that way,
// which is why the test asserts that there are triangles before measuring.
struct Extent {
    Vector3 min{std::numeric_limits<float>::max()}, max{-std::numeric_limits<float>::max()};
};
Extent ExtentOf(const engine::MeshDraft& d) {
    Extent e;
    for (const Vector3& v : d.vertices) {
        e.min = glm::min(e.min, v);
        e.max = glm::max(e.max, v);
    }
    return e;
}

TEST(OpeningPlanMarkDraftTest, LiesFlatOverTheWallAndADoorSwingsToTheSideItsLeafOpens) {
    const float w = 0.9f, half = 0.1f, y = 3.02f;
    struct Row {
        Type type;
        float minZ;  // how far the mark reaches to the -z side
    };
    // A door reaches one full width to -z, here -0.9, for its swing. The other two stay within the
    // wall's half thickness, -0.1.
    for (const Row& r :
         {Row{Type::Door, -w}, Row{Type::Window, -half}, Row{Type::Opening, -half}}) {
        SCOPED_TRACE(static_cast<int>(r.type));
        const engine::MeshDraft d = OpeningPlanMark::CreateDraft(r.type, w, half, y);
        ASSERT_GT(d.triangleCount(), 0);
        for (int t = 0; t < d.triangleCount(); ++t) {
            const Vector3 a = d.vertices[d.triangles[3 * t]],
                          b = d.vertices[d.triangles[3 * t + 1]],
                          c = d.vertices[d.triangles[3 * t + 2]];
            // The y of the cross product is positive only for a winding that faces up. A triangle
            // without area gives 0 and fails too.
            ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t << " looks up";
        }
        const Extent e = ExtentOf(d);
        EXPECT_NEAR(e.min.y, y, 1e-5f);
        EXPECT_NEAR(e.max.y, y, 1e-5f);
        EXPECT_GE(e.min.x, -1e-4f);
        // Strokes may stick out by one line width past the end of the opening.
        EXPECT_LE(e.max.x, w + OpeningPlanMark::LineWidth);
        EXPECT_NEAR(e.max.z, half, 1e-4f) << "never beyond the wall on the +z side";
        EXPECT_NEAR(e.min.z, r.minZ, OpeningPlanMark::LineWidth) << "on the -z side";
    }
    // The 3D leaf turns about its hinge at x = 0 towards -z when open, where the swing is drawn.
    EXPECT_LT((engine::Euler(0.0f, 45.0f, 0.0f) * Vector3(w, 0, 0)).z, 0.0f);

    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for `<= 0` would let it through.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(OpeningPlanMark::CreateDraft(Type::Door, bad, half, y).empty()) << bad;
}

class OpeningPlanMarkTest : public DrawerScene {};

TEST_F(OpeningPlanMarkTest, EachOpeningShowsAMarkInItsItemsColourOnThePlanOnly) {
    PlaceRoom();
    room->SetIsDrawing(false);
    OpeningController* door = MakeDoor();
    Place(doorPoints, {{2, 0, 0}, {4, 0, 1.5f}});
    doorPoints->ReSnapControlPoints();
    doorPoints->OnControlPointsChanged();
    Step(10);
    ASSERT_EQ(door->transform()->childCount(), 2);
    // Looks the mark up anew on each call. A rebuild can replace the inserts, and a pointer kept
    // across it could dangle.
    auto markOf = [&](int i) {
        return door->transform()
            ->GetChild(i)
            ->gameObject()
            ->GetComponentInChildren<OpeningPlanMark>(true);
    };
    for (int i = 0; i < 2; ++i) {
        OpeningPlanMark* mark = markOf(i);
        ASSERT_TRUE(mark && mark->mf && mark->mf->sharedMesh) << i;
        EXPECT_FALSE(mark->mf->sharedMesh->vertices.empty()) << i;
        // Just above the wall top, wherever the opening stands.
        const engine::Bounds b = mark->mr->bounds();
        // The wall is 3 m high, and the bounds are in world space, so the insert's own position is
        // included.
        EXPECT_NEAR(b.min().y, 3.0f + OpeningPlanMark::Lift, 1e-4f) << i;
        EXPECT_TRUE(mark->mr->enabled()) << i;
        ASSERT_TRUE(mark->mr->sharedMaterial()) << i;
    }
    EXPECT_EQ(markOf(0)->mr->sharedMaterial()->color, doorPoints->pathColor)
        << "the points' colour until the entry hands its own over";
    const engine::Color entryColour(0.2f, 0.4f, 0.6f, 1.0f);
    door->SetDrawingColor(entryColour);
    // No frame is stepped in between: the new colour must reach marks that already exist at once.
    EXPECT_EQ(markOf(1)->mr->sharedMaterial()->color, entryColour);

    auto* manager = GameObject::Create("MyManager")->AddComponent<Tovrin::MyManager>();
    Step();
    manager->is3dCamera = true;
    Step();
    EXPECT_FALSE(markOf(0)->mr->enabled()) << "hidden in the 3D view";
    // The rebuild happens while the 3D view is on, so marks made by it must start out hidden and
    // not wait for the next switch.
    door->OnRequestRebuildAllOpenings();
    Step(10);
    EXPECT_FALSE(markOf(1)->mr->enabled()) << "and after a rebuild there";
    manager->is3dCamera = false;
    Step();
    EXPECT_TRUE(markOf(0)->mr->enabled());
    EXPECT_TRUE(markOf(1)->mr->enabled());
}

}  // namespace
