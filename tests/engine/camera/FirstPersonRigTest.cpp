/*
 * Walks a FirstPersonRig against a wall with a door and a window and checks where it ends up. The
 * fixture builds the wall as a MeshCollider on layer 10 and a rig on its own object. Two tests
 * call Move directly with a start and a displacement, so no frames pass. The last one places the
 * rig, feeds it keys and a stick and steps the application, then reads the feet, the eye height
 * and the combined input.
 */
#include <gtest/gtest.h>

#include "engine/camera/FirstPersonRig.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshConversion.h"

using namespace engine;

namespace {

// A wall across z = 2 from x = -3 to 3, 2.5 high, with a door's hole (x 0..0.9, up to 2.1) and
// a window's hole (x -2..-1, from 0.9 to 2.1), built of quads like the room walls are.
MeshDraft WallWithHoles() {
    MeshDraft d;
    // One upright rectangle in the plane z = 2; quad(0.0f, 0.9f, 2.1f, 2.5f) is the strip over the
    // door, 0.9 wide and 0.4 high.
    auto quad = [&](float x0, float x1, float y0, float y1) {
        d.Add(MeshDraft::Quad({x0, y0, 2.0f}, {x1 - x0, 0.0f, 0.0f}, {0.0f, y1 - y0, 0.0f}));
    };
    quad(-3.0f, -2.0f, 0.0f, 2.5f);
    quad(-2.0f, -1.0f, 0.0f, 0.9f);
    quad(-2.0f, -1.0f, 2.1f, 2.5f);
    quad(-1.0f, 0.0f, 0.0f, 2.5f);
    quad(0.0f, 0.9f, 2.1f, 2.5f);
    quad(0.9f, 3.0f, 0.0f, 2.5f);
    return d;
}

class FirstPersonRigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        GameObject* wall = GameObject::Create("Wall");
        wall->layer = 10;
        wall->AddComponent<MeshCollider>()->sharedMesh = ToMesh(WallWithHoles());
        rig = GameObject::Create("Walker")->AddComponent<FirstPersonRig>();
    }
    void TearDown() override { Application::Reset(); }

    FirstPersonRig* rig = nullptr;
};

}  // namespace

TEST_F(FirstPersonRigTest, WallsStopTheBodyAndHolesOnlyWhereBothProbesPass) {
    struct Case {
        const char* name;
        Vector3 from, delta;
        int mask;
        Vector3 expected;
    };
    const float stop = 2.0f - 0.3f - 0.02f;  // the wall, less the radius and the skin
    // The door is passed at x = 0.45 because a body of radius 0.3 spans 0.15 to 0.75, inside the
    // hole from 0 to 0.9. Clearing bit 10 of the mask takes the wall's layer out, so the same wall
    // no longer stops the move.
    const Case cases[] = {
        {"open floor", {2.0f, 0, 0}, {0, 0, 1.0f}, ~0, {2.0f, 0, 1.0f}},
        {"solid wall", {2.0f, 0, 0}, {0, 0, 3.0f}, ~0, {2.0f, 0, stop}},
        {"door's hole", {0.45f, 0, 0}, {0, 0, 3.0f}, ~0, {0.45f, 0, 3.0f}},
        {"wall under a window", {-1.5f, 0, 0}, {0, 0, 3.0f}, ~0, {-1.5f, 0, stop}},
        // The body is wider than its middle: beside the door's jamb it is stopped.
        {"jamb beside the middle", {1.0f, 0, 0}, {0, 0, 3.0f}, ~0, {1.0f, 0, stop}},
        {"a layer not in the mask", {2.0f, 0, 0}, {0, 0, 3.0f}, ~(1 << 10), {2.0f, 0, 3.0f}},
        {"no move", {2.0f, 0, 0}, {0, 0, 0}, ~0, {2.0f, 0, 0}},
    };
    for (const Case& c : cases) {
        rig->collisionMask = c.mask;
        const Vector3 got = rig->Move(c.from, c.delta);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, 1e-3f) << c.name;
        EXPECT_EQ(got.y, 0.0f) << c.name;
    }
}

TEST_F(FirstPersonRigTest, AMoveIntoAWallAtAnAngleSlidesAlongIt) {
    // From z = 1.5 only about 0.18 is free before the wall, while the x part of 0.5 has nothing in
    // its way.
    const Vector3 got = rig->Move({2.0f, 0, 1.5f}, {0.5f, 0, 0.5f});
    EXPECT_LE(got.z, 2.0f - 0.3f + 0.005f) << "stays a radius out of the wall";
    EXPECT_GT(got.z, 1.6f) << "goes up to the wall";
    EXPECT_NEAR(got.x, 2.5f, 0.03f) << "keeps the move along the wall";
}

TEST_F(FirstPersonRigTest, KeysAndTheStickMoveAlongTheFacingAtTheWalkingSpeed) {
    rig->PlaceAt({2.0f, 0, -3.0f}, 90.0f);  // facing +x
    Vector2 stick(0.0f);
    // Captured by reference, so the later change of stick reaches the rig without a new callback.
    rig->moveInput = [&] { return stick; };
    Input::InjectKey(KeyCode::W, true);
    Application::StepFrames(30, 1.0f / 60.0f);
    Input::InjectKey(KeyCode::W, false);
    EXPECT_NEAR(rig->feet().x, 2.0f + 0.5f * rig->moveSpeed, 0.05f);
    EXPECT_NEAR(rig->feet().z, -3.0f, 1e-3f);
    EXPECT_NEAR(rig->transform()->position().y, rig->eyeHeight, 1e-4f);

    // The stick to the left and the up arrow: at most full speed, diagonally.
    stick = {-1.0f, 0.0f};
    Input::InjectKey(KeyCode::UpArrow, true);
    Application::Step(1.0f / 60.0f);
    // Left (-1, 0) and up (0, 1) add up to length 1.41; cut to length 1 that is (-0.71, 0.71),
    // past 0.5 both ways.
    EXPECT_NEAR(Magnitude(rig->CurrentInput()), 1.0f, 1e-5f);
    EXPECT_GT(rig->CurrentInput().y, 0.5f);
    EXPECT_LT(rig->CurrentInput().x, -0.5f);
    Input::InjectKey(KeyCode::UpArrow, false);
}
