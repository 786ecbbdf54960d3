#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {
class ColliderRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

std::vector<Collider*> AllAtOrigin() {
    return Physics::OverlapSphere({0, 0, 0}, 0.1f);
}
}  // namespace

// Leaving empties a slot and the list closes up later: creation order must survive both, and
// colliders made after the holes still come last.
TEST_F(ColliderRegistryTest, RemovalsKeepCreationOrderThroughCompaction) {
    const size_t before = ColliderRegistry::Instance().size();
    std::vector<GameObject*> objects;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(GameObject::Create("s"));
        colliders.push_back(objects.back()->AddComponent<SphereCollider>());
    }
    EXPECT_EQ(AllAtOrigin(), colliders);

    std::vector<Collider*> kept;
    for (int i = 0; i < 300; ++i) {
        // Remove most of them, from both ends and the middle, so the list compacts.
        if (i % 5 == 0 || i == 299)
            kept.push_back(colliders[i]);
        else
            DestroyImmediate(objects[i]);
    }
    EXPECT_EQ(AllAtOrigin(), kept);
    EXPECT_EQ(ColliderRegistry::Instance().size(), before + kept.size());

    auto* late = GameObject::Create("late")->AddComponent<SphereCollider>();
    kept.push_back(late);
    DestroyImmediate(kept.front()->gameObject());
    kept.erase(kept.begin());
    EXPECT_EQ(AllAtOrigin(), kept);

    for (Collider* c : kept) DestroyImmediate(c->gameObject());
    EXPECT_TRUE(AllAtOrigin().empty());
    EXPECT_EQ(ColliderRegistry::Instance().size(), before);
}
