/*
 * Checks how furniture modules join at their named joints, first by calling the placement tool
 * directly and then through the hooks used around placing. Module builds a piece with a controller
 * and joints at a given place and heading. Both tests call AddModulePlacement first, since the
 * tool and the hooks have to be there before anything is put down.
 */
#include <gtest/gtest.h>

#include "app/PlacementTemplates.h"
#include "core/GameEditorEvents.h"
#include "engine/core/Application.h"
#include "engine/physics/Collider.h"
#include "interior/Join.h"
#include "interior/ModuleController.h"
#include "interior/ModulePlacementHooks.h"

using Corvane::Designer::Join;
using Corvane::Designer::ModuleController;
using engine::Application;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

class PlacementTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override {
        Application::Reset();
        // The event listeners are static and would otherwise outlast the objects that the reset
        // removes.
        Corvane::Events::GameEditorEvents::ClearAll();
    }
};

// The joints are added while the root is still at the origin and unturned; as its children they
// follow when it is moved and turned.
Transform* Module(float width, float depth, Vector3 at, float heading) {
    GameObject* root = GameObject::Create("Module");
    root->AddComponent<ModuleController>();
    Tovrin::AddModuleJoints(root->transform(), width, depth);
    root->transform()->SetPosition(at);
    root->transform()->SetEulerAngles({0, heading, 0});
    return root->transform();
}

}  // namespace

TEST_F(PlacementTemplatesTest, JointsOfTemplatesMeetThroughTheScenesTool) {
    Tovrin::ModulePlacement* tool = Tovrin::AddModulePlacement(nullptr);
    Transform* a = Module(1.0f, 0.6f, {0, 0, 0}, 0.0f);
    // b starts over four metres away and turned by 20 degrees, so the snap has to move it and turn
    // it. Half the widths add up to 0.5 + 0.4 = 0.9, so centred pieces would touch at x 0.9, and
    // letting go at 1.03 is slightly too far out.
    Transform* b = Module(0.8f, 0.6f, {3, 0, 3}, 20.0f);
    for (const char* name : {"LJoint", "RJoint", "FJoint"}) {
        GameObject* joint = a->Find(name)->gameObject();
        EXPECT_TRUE(joint->GetComponent<Join>()) << name;
        EXPECT_TRUE(joint->GetComponent<engine::Collider>()) << name;
        EXPECT_EQ(joint->layer, Corvane::Designer::Layers::JoinNumber) << name;
    }
    // Put down just right of a: b turns like a and its left joint lands on a's right one.
    EXPECT_EQ(tool->SnapModule(b, {1.03f, 0, -0.1f}), Tovrin::ModulePlacement::Snap::Side);
    const Vector3 gap = b->Find("LJoint")->position() - a->Find("RJoint")->position();
    EXPECT_LT(engine::Magnitude(gap), 1e-4f);
    EXPECT_LT(engine::Angle(a->rotation(), b->rotation()), 0.05f);
    EXPECT_EQ(Tovrin::ModulePlacement::instance.get(), tool);
}

TEST_F(PlacementTemplatesTest, TheHooksPrepareCopiesAndSnapThoseThatArePutDown) {
    Tovrin::ModulePlacement* tool = Tovrin::AddModulePlacement(nullptr);
    ASSERT_TRUE(Tovrin::ModulePlacementHooks::prepareModule);
    ASSERT_TRUE(Tovrin::ModulePlacementHooks::modulePlaced);
    // A bare copy, as templates build it: joints with colliders only.
    GameObject* root = GameObject::Create("Shelf");
    for (const char* name : {"LJoint", "RJoint", "FJoint"})
        GameObject::Create(name, root->transform());
    // Called twice on purpose: the second call must find the controller and the joins in place and
    // add no more. The children carry nothing but their names, so everything else has to come from
    // this call.
    Tovrin::ModulePlacementHooks::prepareModule(root);
    Tovrin::ModulePlacementHooks::prepareModule(root);
    EXPECT_EQ(root->GetComponents<ModuleController>().size(), 1u);
    for (const char* name : {"LJoint", "RJoint", "FJoint"})
        EXPECT_EQ(root->transform()->Find(name)->gameObject()->GetComponents<Join>().size(), 1u);

    // Put down just right of another module: it joins it and is the selection.
    Transform* a = Module(1.0f, 0.6f, {0, 0, 0}, 0.0f);
    // Put down 0.1 beyond the 0.9 at which centred pieces of these widths would touch, so the hook
    // must close the gap.
    Transform* b = Module(0.8f, 0.6f, {1.0f, 0, -0.05f}, 0.0f);
    Tovrin::ModulePlacementHooks::modulePlaced(b->gameObject());
    const Vector3 gap = b->Find("LJoint")->position() - a->Find("RJoint")->position();
    EXPECT_LT(engine::Magnitude(gap), 1e-4f);
    EXPECT_EQ(tool->selected.get(), b->GetComponent<ModuleController>());
    // The joint records the root of the module that occupies it, not that module's joint.
    EXPECT_EQ(a->Find("RJoint")->GetComponent<Join>()->takenBy.get(), b->gameObject());
}
