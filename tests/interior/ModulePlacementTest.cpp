#include <gtest/gtest.h>

#include <vector>

#include "building/ProceduralBuilding.h"
#include "core/GameEditorEvents.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "interior/InteriorTestScene.h"
#include "interior/ModuleFootprint.h"
#include "interior/ModulePlacement.h"

using namespace interior_test;
using Corvane::Designer::ModuleController;
using Corvane::Designer::ProceduralBuilding;
using Corvane::Events::GameEditorEvents;
using engine::Application;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using Tovrin::ModulePlacement;
using Snap = ModulePlacement::Snap;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A room of 6 x 5 m with its walls and inner outline, seen from straight above, and the tool.
class ModulePlacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        GameEditorEvents::ClearAll();
        Input::SetScreenSize(1280, 800);
        GameObject* camGo = GameObject::Create("Camera");
        camGo->tag = "MainCamera";
        camGo->transform()->SetPosition({3, 12, 2.5f});
        camGo->transform()->SetRotation(engine::LookRotation(engine::Vec3::down, {0, 0, 1}));
        camera = camGo->AddComponent<engine::Camera>();
        MakeRoomWalls(0, 0, 6, 5);
        GameObject::Create("Building")->AddComponent<ProceduralBuilding>()->roomsContoursInner =
            engine::Paths2{Rect(0, 0, 6, 5)};
        tool = GameObject::Create("Placement")->AddComponent<ModulePlacement>();
        lockToken = engine::CameraControllerRequests::OnDisableCameraMoves.Add(
            [this](bool locked) { cameraLocks.push_back(locked); });
        Application::Step(kDt);
    }
    void TearDown() override {
        engine::CameraControllerRequests::OnDisableCameraMoves.Remove(lockToken);
        Application::Reset();
        GameEditorEvents::ClearAll();
    }

    ModuleController* Module(float w, float d, Vector3 at, float heading = 0.0f) {
        Transform* t = MakeModule({.w = w, .d = d, .body = true}, at, heading);
        return t->GetComponent<ModuleController>();
    }
    Vector2 Screen(float x, float z) const {
        const Vector3 s = camera->WorldToScreenPoint({x, 0.0f, z});
        return {s.x, s.y};
    }
    // Presses at `from`, moves to `to` in `steps` frames and lets go, with the mouse or a finger.
    // `during` runs while the pointer is still down at `to`.
    void Drag(Vector2 from, Vector2 to, bool touch, int steps = 8,
              const std::function<void()>& during = nullptr) {
        const auto press = [&](TouchPhase phase, Vector2 at) {
            if (touch) {
                Input::InjectTouch(0, phase, Screen(at.x, at.y));
                return;
            }
            Input::InjectMousePosition(Screen(at.x, at.y));
            if (phase == TouchPhase::Began) Input::InjectMouseButton(0, true);
            if (phase == TouchPhase::Ended) Input::InjectMouseButton(0, false);
        };
        press(TouchPhase::Began, from);
        Application::Step(kDt);
        for (int i = 1; i <= steps; ++i) {
            press(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
            Application::Step(kDt);
        }
        if (during) during();
        press(TouchPhase::Ended, to);
        Application::Step(kDt);
    }
    void Tap(Vector2 at) { Drag(at, at, false, 1); }

    static Join* JointOf(ModuleController* m, const char* name) {
        return m->transform()->Find(name)->gameObject()->GetComponent<Join>();
    }
    static GameObject* Body(ModuleController* m) {
        return m->transform()->Find("Body")->gameObject();
    }
    static bool IsGhosted(ModuleController* m) {
        auto* r = Body(m)->GetComponent<engine::MeshRenderer>();
        return r->sharedMaterial()->renderMode != engine::Material::RenderMode::Opaque;
    }
    static bool IsOutlined(ModuleController* m) {
        auto* o = Body(m)->GetComponent<engine::Outline>();
        return o && o->enabled();
    }

    engine::Camera* camera = nullptr;
    ModulePlacement* tool = nullptr;
    std::vector<bool> cameraLocks;
    engine::EventToken lockToken = 0;
};

}  // namespace

TEST_F(ModulePlacementTest, ABedDraggedNearAWallEndsFlushAgainstItFacingTheRoom) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "finger" : "mouse");
        ModuleController* bed = Module(1.6f, 2.0f, {3, 0, 2.5f});
        std::vector<ModuleController*> placed;
        const auto token =
            tool->OnModulePlaced.Add([&](ModuleController* m) { placed.push_back(m); });
        cameraLocks.clear();
        bool ghostWhileDragged = false;
        // Grabbed off its centre: the bed keeps where the finger holds it.
        Drag({3.2f, 2.5f}, {5.1f, 2.6f}, touch, 8, [&] { ghostWhileDragged = IsGhosted(bed); });
        tool->OnModulePlaced.Remove(token);

        EXPECT_TRUE(ghostWhileDragged);
        EXPECT_FALSE(IsGhosted(bed));
        EXPECT_EQ(tool->selected.get(), bed);
        EXPECT_TRUE(IsOutlined(bed));
        EXPECT_EQ(tool->lastSnap(), Snap::Wall);
        // Back to the east wall, the foot end facing into the room.
        ExpectNear(bed->transform()->forward(), {-1, 0, 0});
        ExpectNear(BackMiddle(bed->transform()), {6.0f, 0, 2.6f});
        ExpectNear(bed->transform()->position(), {5.0f, 0, 2.6f});
        EXPECT_EQ(placed, std::vector<ModuleController*>{bed});
        EXPECT_EQ(cameraLocks, (std::vector<bool>{true, false}));
        engine::DestroyImmediate(bed->gameObject());
    }
}

TEST_F(ModulePlacementTest, ModulesDraggedSideBySideMeetAtTheirJoints) {
    ModuleController* a = Module(1.0f, 0.6f, {2, 0, 2.5f});
    ModuleController* b = Module(0.8f, 0.6f, {3.5f, 0, 1.5f});
    Drag({2, 2.5f}, {2, 4.6f}, false);
    ASSERT_EQ(tool->lastSnap(), Snap::Wall);
    // a stands against the north wall facing south; its right joint is its west back corner.
    ExpectNear(JointPos(a->transform(), "RJoint"), {1.5f, 0, 5.0f});
    // b comes from the south facing north: on the way the wall turns it, then a's joint holds it.
    Drag({3.5f, 1.5f}, {1.15f, 4.5f}, false, 12);
    EXPECT_EQ(tool->lastSnap(), Snap::Side);
    ExpectNear(JointPos(b->transform(), "LJoint"), JointPos(a->transform(), "RJoint"));
    ExpectSameRotation(b->transform()->rotation(), a->transform()->rotation());
    EXPECT_EQ(JointOf(a, "RJoint")->takenBy.get(), b->gameObject());
    EXPECT_EQ(JointOf(b, "LJoint")->takenBy.get(), a->gameObject());
    EXPECT_FALSE(JointOf(a, "LJoint")->takenBy);

    // Taking a away frees both joints.
    Drag({2, 4.7f}, {4, 3}, false);
    EXPECT_FALSE(JointOf(a, "RJoint")->takenBy);
    EXPECT_FALSE(JointOf(b, "LJoint")->takenBy);
}

TEST_F(ModulePlacementTest, AJointNeverPullsAModuleIntoAnother) {
    ModuleController* a = Module(1.0f, 0.6f, {2, 0, 2.5f});
    ModuleController* b = Module(0.8f, 0.6f, {3.5f, 0, 1.5f});
    ModuleController* c = Module(0.8f, 0.6f, {4.5f, 0, 1.5f});
    Drag({2, 2.5f}, {2, 4.6f}, false);
    Drag({3.5f, 1.5f}, {1.15f, 4.5f}, false, 12);
    // c is put down onto b: a's right joint is taken, and b's right joint would put c right on
    // top of b, so c only goes back to the wall.
    Drag({4.5f, 1.5f}, {1.15f, 4.5f}, false, 12);
    EXPECT_EQ(tool->lastSnap(), Snap::Wall);
    EXPECT_GT(
        engine::Distance(JointPos(c->transform(), "RJoint"), JointPos(b->transform(), "RJoint")),
        0.01f);
    EXPECT_EQ(JointOf(a, "RJoint")->takenBy.get(), b->gameObject());
}

TEST_F(ModulePlacementTest, SnapChoiceTable) {
    enum Flags { None = 0, GroundTile = 1, IgnoreModules = 2, OffGrid = 4 };
    struct Case {
        const char* name;
        float wardrobeWidth;
        float width, heading;  // of the module put down
        Vector3 to;
        int flags;
        Snap snap;
        Vector3 position;
    };
    // A wardrobe against the north wall in the west corner, its right joint at (0, 5); another
    // module is put down at `to`.
    const Case cases[] = {
        {"free in the middle, on the grid", 1, 0.8f, 180, At(3.02f, 2.48f), None, Snap::Free,
         At(3.0f, 2.5f)},
        {"free in the middle, off the grid", 1, 0.8f, 180, At(3.02f, 2.48f), OffGrid, Snap::Free,
         At(3.02f, 2.48f)},
        {"beside the wardrobe", 1, 0.8f, 180, At(1.55f, 4.5f), None, Snap::Side, At(1.4f, 4.7f)},
        {"beside it, ignoring other modules", 1, 0.8f, 180, At(1.55f, 4.5f), IgnoreModules,
         Snap::Wall, At(1.55f, 4.7f)},
        {"a rug near the wall", 1, 0.8f, 180, At(3.0f, 4.5f), GroundTile, Snap::Free,
         At(3.0f, 4.5f)},
        // A chair has both back joints within the reach asked for of the wardrobe's left joint:
        // its reach is cut to less than half its width, so that its right joint meets it.
        {"a narrow chair beside it", 1, 0.4f, 180, At(1.1f, 4.6f), None, Snap::Side,
         At(1.2f, 4.7f)},
        // Turned east, its left joint comes near the wardrobe's right one, which would take it
        // through the west wall: the nearest wall wins.
        {"beside it, past the corner", 2, 0.8f, 90, At(0.3f, 4.45f), None, Snap::Wall,
         At(0.3f, 4.45f)},
        // Beside a narrower wardrobe, its front joint is nearest the wardrobe's, which would put
        // one on top of the other.
        {"on top of it", 1, 0.8f, 90, At(0.3f, 4.45f), None, Snap::Wall, At(0.3f, 4.45f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto* m : engine::FindObjectsOfType<ModuleController>())
            engine::DestroyImmediate(m->gameObject());
        Module(c.wardrobeWidth, 0.6f, {c.wardrobeWidth / 2, 0, 4.7f}, 180.0f);
        ModuleController* b = Module(c.width, 0.6f, {3, 0, 1}, c.heading);
        b->isGroundTile = (c.flags & GroundTile) != 0;
        b->ignoreOtherModuleColliders = (c.flags & IgnoreModules) != 0;
        b->snapOnGrid = (c.flags & OffGrid) == 0;
        EXPECT_EQ(tool->SnapModule(b->transform(), c.to), c.snap);
        ExpectNear(b->transform()->position(), c.position, 1e-3f);
    }
}

TEST_F(ModulePlacementTest, ATapSelectsWithoutMovingAndATapOnTheFloorClearsTheSelection) {
    ModuleController* a = Module(1.0f, 0.6f, {2.03f, 0, 2.5f});
    ModuleController* b = Module(1.0f, 0.6f, {4, 0, 2.5f});
    Tap({2.03f, 2.5f});
    EXPECT_EQ(tool->selected.get(), a);
    ExpectNear(a->transform()->position(), {2.03f, 0, 2.5f});
    Tap({4, 2.5f});
    EXPECT_EQ(tool->selected.get(), b);
    EXPECT_FALSE(IsOutlined(a));
    EXPECT_TRUE(IsOutlined(b));
    Tap({3, 1});
    EXPECT_FALSE(tool->selected);
    EXPECT_FALSE(IsOutlined(b));
    // A drag that starts on the floor is the camera's: no module moves, none is selected.
    cameraLocks.clear();
    Drag({3, 1}, {2, 2.5f}, false);
    EXPECT_FALSE(tool->selected);
    ExpectNear(a->transform()->position(), {2.03f, 0, 2.5f});
    EXPECT_TRUE(cameraLocks.empty());
}

TEST_F(ModulePlacementTest, ModulesThatComeInAtEachOthersJointsTakeThemAtStart) {
    engine::DestroyImmediate(tool->gameObject());
    ModuleController* a = Module(1.0f, 0.6f, {2, 0, 4.7f}, 180.0f);
    ModuleController* b = Module(0.8f, 0.6f, {1.1f, 0, 4.7f}, 180.0f);
    ModuleController* c = Module(0.8f, 0.6f, {3.0f, 0, 2.0f}, 0.0f);
    tool = GameObject::Create("Placement")->AddComponent<ModulePlacement>();
    Application::Step(kDt);
    EXPECT_EQ(JointOf(a, "RJoint")->takenBy.get(), b->gameObject());
    EXPECT_EQ(JointOf(b, "LJoint")->takenBy.get(), a->gameObject());
    for (const char* name : {"LJoint", "RJoint", "FJoint"}) EXPECT_FALSE(JointOf(c, name)->takenBy);
}

namespace {

bool Overlap(const ModuleController* a, const ModuleController* b) {
    return Tovrin::ModuleFootprint::Of(a->transform())
        ->Overlaps(*Tovrin::ModuleFootprint::Of(b->transform()), 0.02f);
}

bool InRoom(const ModuleController* m) {
    const auto f = Tovrin::ModuleFootprint::Of(m->transform());
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const Vector2 c = f->center + f->across * (sx * (f->halfWidth - 0.01f)) +
                              f->ahead * (sz * (f->halfDepth - 0.01f));
            if (c.x < 0 || c.x > 6 || c.y < 0 || c.y > 5) return false;
        }
    return true;
}

}  // namespace

// Modules from the catalogue all asked for at the room's middle land each on a free spot near
// it, in the room and overlapping none; one asked for outside the room lands inside it.
TEST_F(ModulePlacementTest, PickedModulesLandOnFreeSpotsNearWhereTheyWereAskedFor) {
    std::vector<ModuleController*> placed;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ModuleController* m = Module(1.2f, 0.8f, {3, 0, 2.5f}, 30.0f);
        tool->PlaceOnFreeSpot(m, At(3, 2.5f));
        EXPECT_TRUE(InRoom(m));
        for (ModuleController* other : placed) EXPECT_FALSE(Overlap(m, other));
        EXPECT_LT(engine::Distance(m->transform()->position(), At(3, 2.5f)), 2.0f);
        placed.push_back(m);
    }
    // The first one where it was asked for.
    ExpectNear(placed[0]->transform()->position(), At(3, 2.5f), 0.03f);
    ModuleController* outside = Module(1.2f, 0.8f, {-2, 0, 2.5f});
    tool->PlaceOnFreeSpot(outside, At(-2, 2.5f));
    EXPECT_TRUE(InRoom(outside));
    for (ModuleController* other : placed) EXPECT_FALSE(Overlap(outside, other));
    EXPECT_LT(outside->transform()->position().x, 1.5f) << "at the room's west side";
}

// Seen over the south wall, the floor just behind it is hidden: a module asked for there lands on
// the nearest free spot the camera sees whole.
TEST_F(ModulePlacementTest, APickedModuleLandsWhereTheCameraSeesIt) {
    camera->transform()->SetPosition({3, 10, -3});
    camera->transform()->SetRotation(engine::LookRotation(Vector3(0, -10, 5.5f)));
    Application::Step(kDt);
    ModuleController* m = Module(1.0f, 0.6f, {0, 0, 0});
    tool->PlaceOnFreeSpot(m, At(3, 0.5f));
    EXPECT_NEAR(m->transform()->position().x, 3.0f, 0.05f);
    // The wall's top hides a point 0.4 above the floor up to 0.84 behind it.
    EXPECT_GT(JointPos(m->transform(), "LJoint").z, 0.84f);
    EXPECT_LT(JointPos(m->transform(), "LJoint").z, 1.0f);
}

// In a full room a picked module still lands in the room, where it was asked for, snapped.
TEST_F(ModulePlacementTest, InAFullRoomAPickedModuleLandsWhereItWasAskedFor) {
    ModuleController* floor = Module(5.9f, 4.9f, {3, 0, 2.5f});
    ModuleController* m = Module(1.0f, 0.6f, {0, 0, 0});
    EXPECT_EQ(tool->PlaceOnFreeSpot(m, At(3.02f, 2.48f)), Snap::Free);
    ExpectNear(m->transform()->position(), At(3, 2.5f), 1e-3f);
    EXPECT_TRUE(Overlap(m, floor));
    m = Module(1.0f, 0.6f, {0, 0, 0});
    tool->PlaceOnFreeSpot(m, At(9, 2.5f));
    EXPECT_TRUE(InRoom(m)) << "asked for outside: at the room's nearest side";
}

// A turn is a quarter turn about the module's middle, freeing the joints it held; against a wall
// it stays in the room.
TEST_F(ModulePlacementTest, ATurnedModuleTurnsAboutItsMiddleAndStaysInTheRoom) {
    ModuleController* a = Module(1.0f, 0.6f, {2, 0, 4.7f}, 180.0f);
    ModuleController* b = Module(0.8f, 0.6f, {1.1f, 0, 4.7f}, 180.0f);
    tool->TakeMeetingJoints(b);
    ASSERT_EQ(JointOf(a, "RJoint")->takenBy.get(), b->gameObject());

    ModuleController* free = Module(1.0f, 0.6f, {4, 0, 2});
    tool->Turn(free, 90.0f);
    ExpectNear(free->transform()->forward(), {1, 0, 0});
    ExpectNear(free->transform()->position(), At(4, 2));

    tool->Turn(a, 90.0f);
    ExpectNear(a->transform()->forward(), {-1, 0, 0});
    EXPECT_LE(JointPos(a->transform(), "LJoint").z, 5.0f + kEps) << "not through the wall";
    EXPECT_LE(JointPos(a->transform(), "RJoint").z, 5.0f + kEps);
    EXPECT_FALSE(JointOf(a, "RJoint")->takenBy);
    EXPECT_FALSE(JointOf(b, "LJoint")->takenBy);
}

// A removed module leaves the scene with its selection and the joints it held; the others stay.
TEST_F(ModulePlacementTest, ARemovedModuleLetsGoOfItsSelectionAndJoints) {
    ModuleController* a = Module(1.0f, 0.6f, {2, 0, 4.7f}, 180.0f);
    ModuleController* b = Module(0.8f, 0.6f, {1.1f, 0, 4.7f}, 180.0f);
    tool->TakeMeetingJoints(b);
    tool->Select(b);
    std::vector<ModuleController*> selections;
    tool->OnSelectionChanged.Add([&](ModuleController* m) { selections.push_back(m); });
    tool->Remove(b);
    EXPECT_FALSE(tool->selected);
    EXPECT_EQ(selections, std::vector<ModuleController*>{nullptr});
    EXPECT_FALSE(JointOf(a, "RJoint")->takenBy);
    Application::Step(kDt);
    EXPECT_EQ(engine::FindObjectsOfType<ModuleController>(), std::vector<ModuleController*>{a});
    Tap({1.1f, 4.7f});
    EXPECT_FALSE(tool->selected) << "nothing left to pick there";
}
