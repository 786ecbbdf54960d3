/*
 * Checks what a control point shows: the length label of the wall that ends at it, the line it
 * draws, the ghost's visibility and the selection material. Most tests place corners through the
 * scene's helpers, run a frame so that labels and lines are rebuilt, and then read the components.
 * A point's wall runs from prevCP to the point itself, so the first point carries the closing wall
 * from the last one. Selection is static state shared by the points of the editor, not a property
 * of one controller.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EditorTestScene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

using namespace editortest;

namespace {

class ControlPointTest : public EditorScene {};

// A label belongs to the point where its wall ends. Once a third corner exists, the first point
// gets the closing wall: from (3.5, 0, 2) to the origin is sqrt(12.25 + 4), shown as 4.03m.
TEST_F(ControlPointTest, LabelsShowTheWallEndingAtEachPoint) {
    Place(room, {{0, 0, 0}, {3.5f, 0, 0}});
    Step();
    auto p = room->GetPointsList();
    EXPECT_EQ(LabelOf(p[0]), "") << "with two points the first shows no closing wall";
    EXPECT_EQ(LabelOf(p[1]), "3.50m");
    Place(room, {{3.5f, 0, 2.0f}});
    Step();
    EXPECT_EQ(LabelOf(p[0]), "4.03m");
    EXPECT_EQ(LabelOf(room->GetPointsList()[2]), "2.00m");
}

// Both winding directions are tried because they reverse the direction of each wall, and text that
// simply followed the wall would be upside down in one of them.
TEST_F(ControlPointTest, LabelsLieAlongTheirWallAndReadUprightFromAbove) {
    struct Row {
        const char* what;
        std::vector<Vector3> corners;
    };
    const Row rows[] = {
        {"counter-clockwise", {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}},
        {"clockwise", {{0, 0, 0}, {0, 0, 3}, {4, 0, 3}, {4, 0, 0}}},
        {"slanted walls", {{0, 0, 0}, {3, 0, -2}, {5, 0, 1}, {1, 0, 3}}},
    };
    for (const Row& r : rows) {
        auto* item = MakeController(r.what, true);
        Place(item, r.corners);
        Step();
        const auto points = item->GetPointsList();
        for (size_t i = 0; i < points.size(); ++i) {
            const std::string at = std::string(r.what) + ", label " + std::to_string(i);
            ControlPoint* p = points[i];
            ASSERT_NE(LabelOf(p), "") << at;
            const engine::Quaternion turn = p->canvas->rotation();
            // The plan camera looks down with x to the right and z up the screen.
            const Vector3 reading = turn * engine::Vec3::right;
            const Vector3 textUp = turn * engine::Vec3::up;
            ExpectNear(turn * engine::Vec3::forward, {0, -1, 0});
            // The absolute value of the dot product accepts text running either way along the
            // wall; which way is right is decided by the upright check below.
            const Vector3 wall = glm::normalize(p->prevCP->position() - p->transform()->position());
            EXPECT_NEAR(std::fabs(glm::dot(reading, wall)), 1.0f, 1e-4f) << at;
            // Text up must point up the screen, towards positive z. For a wall running straight
            // along z that component is zero, so the tie is settled by requiring text up to point
            // left: the wall from (4, 0, 0) to (4, 0, 3) needs (-1, 0, 0).
            const bool upright = textUp.z > 1e-4f || (std::fabs(textUp.z) <= 1e-4f && textUp.x < 0);
            EXPECT_TRUE(upright) << at << ": text up " << textUp.x << ", " << textUp.z;
        }
    }
}

// The line keeps its two positions, but both sit on the point at (2, 0, 1), so it has no length
// even though the points are one unit apart.
TEST_F(ControlPointTest, AnOpeningPointWithoutWallDrawsAZeroWidthLineAndNoLabel) {
    auto* doors = MakeController("Doors", false);
    Place(doors, {{1, 0, 1}, {2, 0, 1}});
    Step();
    ControlPoint* door = doors->GetPointsList()[1];
    ASSERT_TRUE(door->lr);
    ASSERT_EQ(door->lr->positionCount(), 2);
    ExpectNear(door->lr->GetPosition(0), {2, 0, 1});
    ExpectNear(door->lr->GetPosition(1), {2, 0, 1});
    EXPECT_EQ(LabelOf(door), "");
}

// A pointer that merely hovers does not reveal the ghost, though its guide line is already
// positioned. One finger shows it, and a second finger hides it again.
TEST_F(ControlPointTest, TheGhostShowsOnlyUnderOneFingerAndNeverALabel) {
    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
    MoveTo(0.0f, 3.0f);
    ControlPoint* ghost = ControlPointsController::ghostPoint.get();
    ASSERT_TRUE(ghost && ghost->lr);
    EXPECT_FALSE(ghost->lr->enabled());
    EXPECT_FALSE(ghost->mr->enabled());
    EXPECT_FALSE(ghost->sphereCollider->enabled());
    EXPECT_EQ(LabelOf(ghost), "");
    // The guide line runs from the last corner through the ghost back to the first.
    ASSERT_EQ(ghost->lr->positionCount(), 3);
    ExpectNear(ghost->lr->GetPosition(0), {4, 0, 3});
    ExpectNear(ghost->lr->GetPosition(2), {0, 0, 0});

    Input::InjectTouch(0, engine::TouchPhase::Began, Screen(0, 3));
    Step();
    EXPECT_TRUE(ghost->lr->enabled());
    EXPECT_TRUE(ghost->mr->enabled());
    Input::InjectTouch(1, engine::TouchPhase::Began, Screen(1, 3));
    Step();
    EXPECT_FALSE(ghost->lr->enabled());
}

// Selecting the same point twice must not toggle it off, and selecting another must give the first
// its normal material back.
TEST_F(ControlPointTest, OnePointIsSelectedInTheWholeEditor) {
    Place(room, {{0, 0, 0}, {4, 0, 0}});
    Step();
    auto p = room->GetPointsList();
    auto selected = p[0]->selectionMaterial;
    auto normal = p[0]->normalMaterial;
    p[0]->SelectThisPoint();
    p[0]->SelectThisPoint();
    EXPECT_TRUE(p[0]->isSelected);
    EXPECT_EQ(p[0]->mr->sharedMaterial(), selected);
    p[1]->SelectThisPoint();
    EXPECT_FALSE(p[0]->isSelected);
    EXPECT_EQ(p[0]->mr->sharedMaterial(), normal);
    EXPECT_EQ(ControlPoint::selectedControlPoint.get(), p[1]);
    // The call is made on a point that is not selected, and it still clears the selection held by
    // the other one.
    p[0]->DeselectThis();
    EXPECT_FALSE(ControlPoint::selectedControlPoint);
    EXPECT_FALSE(p[1]->isSelected);
    EXPECT_EQ(p[1]->mr->sharedMaterial(), normal);
}

// The result comes from the transform at the time of the call: five units along x raise 0.5 to
// 0.6, and minus five along z lower it to 0.4. The stored normalizedPosition keeps the value from
// the placement at the origin.
TEST_F(ControlPointTest, NormalizedPositionIsReadFromWhereThePointIs) {
    Place(room, {{0, 0, 0}});
    ControlPoint* p = room->GetPointsList()[0];
    p->transform()->SetPosition({5, 0, -5});
    ExpectNear(p->GetNormalizedPostion(*grid), {0.6f, 0.4f, 0.0f});
    EXPECT_EQ(p->normalizedPosition, Vector2(0.5f, 0.5f));
}

}  // namespace
