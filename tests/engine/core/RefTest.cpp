#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
class RefTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

class Part : public Component {};
}  // namespace

// A destroyed object's slot and memory go to later objects: its old Refs must stay null, even
// those whose pointer now names a new object, while the new objects' Refs read live.
TEST_F(RefTest, OldRefsStayNullWhenSlotsAndMemoryAreReused) {
    std::vector<Ref<GameObject>> dead;
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> made;
        for (int i = 0; i < 200; ++i) made.push_back(GameObject::Create("old"));
        for (GameObject* go : made) dead.emplace_back(go);
        for (GameObject* go : made) DestroyImmediate(go);
    }
    std::vector<Ref<GameObject>> live;
    for (int i = 0; i < 300; ++i) live.emplace_back(GameObject::Create("new"));
    for (const auto& ref : dead) EXPECT_FALSE(ref);
    for (const auto& ref : live) EXPECT_TRUE(ref);
}

// Copies, conversions to a base and assignments all see the one destroy; a deferred destroy
// leaves every Ref live until it is carried out.
TEST_F(RefTest, CopiesAndConversionsFollowTheObject) {
    GameObject* go = GameObject::Create("go");
    Part* part = go->AddComponent<Part>();
    const Ref<Part> ref(part);
    const Ref<Part> copy = ref;
    const Ref<Component> base = ref;
    Ref<Object> assigned;
    assigned = base;
    EXPECT_TRUE(base == ref);
    EXPECT_TRUE(assigned == part);
    Destroy(part);
    EXPECT_TRUE(ref && copy && base && assigned) << "a deferred destroy waits for the frame's end";
    Application::Step(0.1f);
    EXPECT_FALSE(ref || copy || base || assigned);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(Ref<Object>(go)) << "the object keeps its own slot";
    EXPECT_FALSE(Ref<Component>(Ref<Part>())) << "a null Ref converts to a null Ref";
}
