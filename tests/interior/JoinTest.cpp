#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/ProceduralBuilding.h"
#include "core/GameEditorEvents.h"
#include "core/Layers.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "interior/InteriorTestScene.h"
#include "interior/Join.h"

using namespace Corvane::Designer;
using Corvane::Events::GameEditorEvents;
using engine::Application;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

using namespace interior_test;

struct Pose {
    Vector3 position;
    Quaternion rotation;
};
Pose PoseOf(const Transform* t) {
    return {t->position(), t->rotation()};
}
void ExpectUnchanged(const Transform* t, const Pose& before) {
    ExpectNear(t->position(), before.position);
    ExpectSameRotation(t->rotation(), before.rotation);
}

class JoinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        GameEditorEvents::ClearAll();
    }
    void TearDown() override {
        Application::Reset();
        GameEditorEvents::ClearAll();
    }
    // A building whose rooms have these inner outlines.
    ProceduralBuilding* MakeBuilding(engine::Paths2 inner) {
        auto* b = GameObject::Create("Building")->AddComponent<ProceduralBuilding>();
        b->roomsContoursInner = std::move(inner);
        return b;
    }
};

}  // namespace

TEST_F(JoinTest, ModulesWithoutTheirJointsNeverSnap) {
    MakeWall({-5, 0.5f}, {5, 0.5f});
    MakeBuilding({Rect(-1, -1, 1, 1)});
    Transform* other = MakeModule({}, {0.0f, 0.0f, 0.9f}, 180.0f);
    (void)other;
    struct Case {
        const char* name;
        ModuleShape shape;
        bool walls, room, sides, facing;
    };
    // Without a back joint nothing but facing works; without the front joint only facing fails.
    const Case cases[] = {
        {"no left joint", {.w = 3.0f, .left = false}, false, false, false, true},
        {"no right joint", {.w = 3.0f, .right = false}, false, false, false, true},
        {"no front joint", {.w = 3.0f, .front = false}, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tryOne = [&](bool expected, auto snap) {
            Transform* m = MakeModule(c.shape, {0.0f, 0.0f, 0.1f});
            const Pose before = PoseOf(m);
            EXPECT_EQ(snap(m), expected);
            if (!expected) ExpectUnchanged(m, before);
            engine::DestroyImmediate(m->gameObject());
        };
        tryOne(c.walls, [](Transform* m) {
            return Join::SnapToWalls(Layers::WallMask, m, m->position(), 2.0f, 0.0f);
        });
        tryOne(c.room, [](Transform* m) { return Join::SnapInsideRoom(m); });
        tryOne(c.sides, [](Transform* m) {
            return Join::SnapToJointsLeftRight(Layers::JoinMask, m, {}, 3.0f);
        });
        tryOne(c.facing, [](Transform* m) {
            return Join::SnapToJointsFacing(Layers::JoinMask, m, {}, 3.0f);
        });
    }
}

TEST_F(JoinTest, SnapsBackToTheNearestWallFacingAwayFromIt) {
    // Walls 0.4 in front (+z) and 0.6 behind (-z) the pointer, both facing it.
    MakeWall({5, 0.4f}, {-5, 0.4f});
    MakeWall({-5, -0.6f}, {5, -0.6f});
    Transform* m = MakeModule({}, {3, 0, 3}, 70.0f);
    ASSERT_TRUE(Join::SnapToWalls(Layers::WallMask, m, {0.0f, 1.7f, 0.0f}, 2.0f, 0.0f));
    // The nearer wall's normal points to -z: the front faces the room, the back the wall.
    ExpectNear(m->forward(), {0, 0, -1});
    const Vector3 mid = (JointPos(m, "LJoint") + JointPos(m, "RJoint")) * 0.5f;
    ExpectNear(mid, {0.0f, 0.0f, 0.4f});
    ExpectNear(m->position(), {0.0f, 0.0f, 0.1f});
}

TEST_F(JoinTest, WallSnappingTable) {
    struct Wall {
        engine::Vector2 a, b;
        explicit operator bool() const { return a != b; }
    };
    const auto W = [](float x0, float z0, float x1, float z1) { return Wall{{x0, z0}, {x1, z1}}; };
    struct Case {
        const char* name;
        Wall wall, otherWall;
        Vector3 pointer;
        float radius;
        bool snaps;
        Vector3 midpoint;  // of the back joints
        Vector3 forward;
    };
    const float s = 0.70710678f;
    const Wall north = W(5, 1, -5, 1), east = W(1.5f, -5, 1.5f, 5), none{};
    const Case cases[] = {
        {"nothing within the radius", W(5, 2.5f, -5, 2.5f), none, At(0, 0), 2.0f, false, Vector3(0),
         Vector3(0)},
        {"a wall just beyond the radius", W(5, 2.0f, -5, 2.0f), none, At(0, 0), 1.85f, false,
         Vector3(0), Vector3(0)},
        // A ray starts 0.1 behind the pointer, so the radius reaches 0.1 less far.
        {"a wall just within the radius", W(5, 1.8f, -5, 1.8f), none, At(0, 0), 1.95f, true,
         At(0, 1.8f), Vector3(0, 0, -1)},
        // The diagonal rays hit a turned wall square on.
        {"turned wall", W(2, 0, 0, 2), none, At(0, 0), 2.0f, true, At(1, 1), Vector3(-s, 0, -s)},
        // In a corner the nearer of the two walls wins.
        {"corner", north, east, At(0.8f, 0.6f), 2.0f, true, At(0.8f, 1), Vector3(0, 0, -1)},
        {"corner, other wall", north, east, At(1.1f, 0.1f), 2.0f, true, At(1.5f, 0.1f),
         Vector3(-1, 0, 0)},
        // Equally near both: the first ray cast, along +z, wins.
        {"corner, equally near both walls", north, east, At(1.0f, 0.5f), 2.0f, true, At(1.0f, 1),
         Vector3(0, 0, -1)},
        // A short wall between two ray directions is not seen; the farther long one is.
        {"short wall between the rays", W(0.45f, 1.0f, 0.3f, 1.05f), W(-5, -1.5f, 5, -1.5f),
         At(0, 0), 2.0f, true, At(0, -1.5f), Vector3(0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        for (const Wall& w : {c.wall, c.otherWall})
            if (w) MakeWall(w.a, w.b);
        Transform* m = MakeModule({}, {3, 0, -3}, 10.0f);
        const Pose before = PoseOf(m);
        ASSERT_EQ(Join::SnapToWalls(Layers::WallMask, m, c.pointer, c.radius, 0.0f), c.snaps);
        if (!c.snaps) {
            ExpectUnchanged(m, before);
            continue;
        }
        ExpectNear(BackMiddle(m), c.midpoint);
        ExpectNear(m->forward(), c.forward);
    }
}

TEST_F(JoinTest, WallsOutsideTheMaskAreNotSeen) {
    MakeWall({5, 0.5f}, {-5, 0.5f})->layer = Layers::ExteriorWallNumber;
    Transform* m = MakeModule({});
    EXPECT_FALSE(Join::SnapToWalls(Layers::WallMask, m, {}, 2.0f, 0.0f));
    EXPECT_TRUE(Join::SnapToWalls(Layers::ExteriorWallMask, m, {}, 2.0f, 0.0f));
}

TEST_F(JoinTest, InsideRoomTable) {
    struct Case {
        const char* name;
        Vector3 at;
        float headingY;
        float width;
        bool snaps;
        Vector3 left, right;  // joint positions afterwards
    };
    // Room 0..4 x 0..3; the module's back joints are 0.3 behind its origin.
    const Case cases[] = {
        {"both joints inside", At(2, 1.5f), 0, 1.0f, false, At(1.5f, 1.2f), At(2.5f, 1.2f)},
        {"left joint through the west wall", At(0.3f, 1.5f), 0, 1.0f, true, At(0, 1.2f),
         At(1.0f, 1.2f)},
        {"right joint through the east wall", At(3.7f, 1.5f), 0, 1.0f, true, At(3.0f, 1.2f),
         At(4.0f, 1.2f)},
        // Both joints through the south wall: each is pulled straight back in.
        {"back through the south wall", At(2, 0.2f), 0, 1.0f, true, At(1.5f, 0), At(2.5f, 0)},
        // In the corner both joints are out: each is pulled onto its nearest wall.
        {"corner, turned", At(0.2f, 0.2f), 45.0f, 1.0f, true, At(0, 0.7071f), At(0.7071f, 0)},
        // Wider than the room: the right joint is brought in last, the left stays out.
        {"wider than the room", At(2, 1.5f), 0, 5.0f, true, At(-1.0f, 1.2f), At(4.0f, 1.2f)},
        // The right joint's test is made before the left one is pulled in, which pushes it out.
        {"wider than the room, right joint inside at first", At(1, 1.5f), 0, 5.0f, true,
         At(0, 1.2f), At(5.0f, 1.2f)},
        {"origin outside every room", At(5, 1.5f), 0, 1.0f, false, At(4.5f, 1.2f), At(5.5f, 1.2f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        MakeBuilding({Rect(10, 10, 12, 12), Rect(0, 0, 4, 3)});
        Transform* m = MakeModule({.w = c.width}, c.at, c.headingY);
        const Quaternion turn = m->rotation();
        EXPECT_EQ(Join::SnapInsideRoom(m), c.snaps);
        ExpectSameRotation(m->rotation(), turn);
        ExpectNear(JointPos(m, "LJoint"), c.left, 1e-3f);
        ExpectNear(JointPos(m, "RJoint"), c.right, 1e-3f);
    }
}

TEST_F(JoinTest, InsideRoomWithoutABuildingDoesNothingAndFindsOneLater) {
    Transform* m = MakeModule({}, {0.2f, 0, 1.5f});
    EXPECT_FALSE(Join::SnapInsideRoom(m));
    // A building without generated outlines is no room either.
    GameObject::Create("Empty")->AddComponent<ProceduralBuilding>();
    EXPECT_FALSE(Join::SnapInsideRoom(m));
    Application::Reset();
    MakeBuilding({Rect(0, 0, 4, 3)});
    m = MakeModule({}, {0.2f, 0, 1.5f});
    EXPECT_TRUE(Join::SnapInsideRoom(m));
    ExpectNear(JointPos(m, "LJoint"), {0, 0, 1.2f});
}

TEST_F(JoinTest, SideBySideJointsMeetAndTheModuleTurnsLikeItsNeighbour) {
    // A turned neighbour; the dragged module comes near its right side, turned some other way.
    Transform* a = MakeModule({.w = 1.2f}, {1, 0, 1}, 30.0f);
    const Vector3 aRight = JointPos(a, "RJoint");
    Transform* b = MakeModule({.w = 0.8f}, {}, 100.0f);
    // Put b's left joint 0.15 from a's right joint.
    b->Translate(aRight + Vector3(0.1f, 0, 0.1f) - JointPos(b, "LJoint"));
    ASSERT_TRUE(Join::SnapToJointsLeftRight(Layers::JoinMask, b, {}, 0.3f));
    ExpectSameRotation(b->rotation(), a->rotation());
    ExpectNear(JointPos(b, "LJoint"), aRight);
    // Side by side along a's back: b's right joint carries on a's back line.
    ExpectNear(JointPos(b, "RJoint"), aRight + a->right() * 0.8f);
}

TEST_F(JoinTest, SideBySideChoiceTable) {
    struct Case {
        const char* name;
        bool takeNearest;
        float radius;
        bool snaps;
        const char* landsOn;  // the neighbour whose joint b's left joint meets
    };
    // Two neighbours' right joints near b's left joint; "near" is nearer to b's origin.
    const Case cases[] = {
        {"nearest to the module's origin wins", false, 0.5f, true, "near"},
        {"a taken joint is passed over", true, 0.5f, true, "far"},
        {"nothing within range", false, 0.05f, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        Transform* b = MakeModule({}, {0, 0, 0});
        const Vector3 l = JointPos(b, "LJoint");
        // Each neighbour stands with its right joint at the given point.
        const auto neighbour = [&](const char* name, Vector3 rightJoint) {
            Transform* n = MakeModule({}, {});
            n->gameObject()->name = name;
            n->Translate(rightJoint - JointPos(n, "RJoint"));
            return n;
        };
        Transform* farN = neighbour("far", l + Vector3(-0.3f, 0, -0.1f));
        Transform* nearN = neighbour("near", l + Vector3(0.1f, 0, 0.1f));
        if (c.takeNearest)
            nearN->Find("RJoint")->gameObject()->GetComponent<Join>()->takenBy = farN->gameObject();
        const Pose before = PoseOf(b);
        ASSERT_EQ(Join::SnapToJointsLeftRight(Layers::JoinMask, b, {}, c.radius), c.snaps);
        if (!c.snaps) {
            ExpectUnchanged(b, before);
            continue;
        }
        Transform* target = std::string(c.landsOn) == "near" ? nearN : farN;
        ExpectNear(JointPos(b, "LJoint"), JointPos(target, "RJoint"));
    }
}

TEST_F(JoinTest, SideBySideTieGoesToTheFirstJointFound) {
    Transform* b = MakeModule({}, {0, 0, 0});
    // Two free joints at the same distance from b's origin, 0.1 from its left and its right
    // joint; the second neighbour is turned, so that it would turn b.
    Transform* first = MakeModule({}, {});
    first->Translate(Vector3(-0.5f, 0, -0.2f) - JointPos(first, "RJoint"));
    Transform* second = MakeModule({}, {}, 90.0f);
    second->Translate(Vector3(0.5f, 0, -0.2f) - JointPos(second, "LJoint"));
    ASSERT_TRUE(Join::SnapToJointsLeftRight(Layers::JoinMask, b, {}, 0.3f));
    // The left joint comes first among b's joints, so its candidate is found first.
    ExpectSameRotation(b->rotation(), first->rotation());
    ExpectNear(JointPos(b, "LJoint"), JointPos(first, "RJoint"));
}

TEST_F(JoinTest, FacingSnapTurnsTheModuleToFaceItsNeighbour) {
    // A table facing +x; a chair in front of it, looking roughly back at it.
    Transform* table = MakeModule({.w = 1.4f, .d = 0.8f}, {0, 0, 0}, 90.0f);
    Transform* chair = MakeModule({.w = 0.5f, .d = 0.5f}, {1.1f, 0, 0.1f}, 250.0f);
    ASSERT_TRUE(Join::SnapToJointsFacing(Layers::JoinMask, chair, {}, 0.5f));
    ExpectNear(JointPos(chair, "FJoint"), JointPos(table, "FJoint"));
    ExpectNear(chair->forward(), {-1, 0, 0});
    ExpectNear(chair->position(), {0.65f, 0, 0});
}

TEST_F(JoinTest, FacingSnapTable) {
    struct Case {
        const char* name;
        float chairHeading;  // the neighbour faces +x (90)
        bool takeIt;
        bool snaps;
    };
    const Case cases[] = {
        {"square on", 270.0f, false, true},
        {"just over 120 degrees apart", 212.0f, false, true},
        {"just under 120 degrees apart", 208.0f, false, false},
        {"side on", 180.0f, false, false},
        {"taken", 270.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        Transform* table = MakeModule({.w = 1.4f, .d = 0.8f}, {0, 0, 0}, 90.0f);
        Transform* chair = MakeModule({.w = 0.5f, .d = 0.5f}, {}, c.chairHeading);
        chair->Translate(JointPos(table, "FJoint") + Vector3(0.1f, 0, 0) -
                         JointPos(chair, "FJoint"));
        if (c.takeIt)
            table->Find("FJoint")->gameObject()->GetComponent<Join>()->takenBy =
                table->gameObject();
        const Pose before = PoseOf(chair);
        // The back joints stay out of reach, so only the front joints can meet.
        ASSERT_EQ(Join::SnapToJointsFacing(Layers::JoinMask, chair, {}, 0.2f), c.snaps);
        if (!c.snaps) {
            ExpectUnchanged(chair, before);
            continue;
        }
        ExpectNear(JointPos(chair, "FJoint"), JointPos(table, "FJoint"));
        EXPECT_NEAR(Join::GetObjectAngleY(chair, 0.0f), 270.0f, 0.05f);
    }
}

TEST_F(JoinTest, FacingSnapKeepsTheTurnOfTheJointItMeetsWith) {
    // A corner sofa whose front joint looks out of its side, 90 degrees right of its front.
    Transform* table = MakeModule({.w = 1.4f, .d = 0.8f}, {0, 0, 0}, 90.0f);
    Transform* sofa = MakeModule({.w = 2.0f, .d = 0.9f}, {}, 0.0f);
    Transform* side = sofa->Find("FJoint");
    side->localPosition = {1.0f, 0, 0};
    side->localRotation = engine::Euler(0, 90, 0);
    // The side joint faces -x, towards the table's front joint.
    sofa->SetEulerAngles({0, 180, 0});
    sofa->Translate(JointPos(table, "FJoint") + Vector3(0.1f, 0, 0.05f) - side->position());
    ASSERT_TRUE(Join::SnapToJointsFacing(Layers::JoinMask, sofa, {}, 0.3f));
    ExpectNear(side->position(), JointPos(table, "FJoint"));
    ExpectNear(side->forward(), {-1, 0, 0});
    ExpectNear(sofa->forward(), {0, 0, -1});
}

TEST_F(JoinTest, FacingSnapOnlyMeetsFrontJoints) {
    // The neighbour's back joint faces the chair and is in range; its front joint is not.
    Transform* shelf = MakeModule({.w = 2.0f}, {0, 0, 0}, 180.0f);
    Transform* chair = MakeModule({.w = 0.5f, .d = 0.5f}, {}, 0.0f);
    chair->Translate(JointPos(shelf, "LJoint") - JointPos(chair, "FJoint"));
    EXPECT_FALSE(Join::SnapToJointsFacing(Layers::JoinMask, chair, {}, 0.2f));
}

TEST_F(JoinTest, ObjectAngleYTable) {
    struct Case {
        float heading;
        float add;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 0},     {90, 0, 90},  {180, 0, 180},  {270, 0, 270},
        {-90, 0, 270}, {45, 10, 55}, {270, 100, 10}, {0, -30, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Transform* t = GameObject::Create("Probe")->transform();
        t->SetEulerAngles({0, c.heading, 0});
        EXPECT_NEAR(Join::GetObjectAngleY(t, c.add), c.expected, 0.01f);
    }
}
