/*
 * Casts rays and overlap spheres at small scenes and checks which colliders are found, in what
 * order, and with what distance, point and normal. The fixture resets the Application before and
 * after a test, so objects from one scene cannot be hit in the next. Sphere scenes cover layers,
 * enabling and destruction; box and mesh scenes cover transforms and mesh changes.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshConversion.h"

using namespace engine;

namespace {
class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }

    // The radius is set in the callback handed to AddComponent, and layer and position before it,
    // so the collider needs no later change.
    SphereCollider* Sphere(const char* name, Vector3 at, float radius, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(at);
        return go->AddComponent<SphereCollider>([&](SphereCollider& c) { c.radius = radius; });
    }
};
}  // namespace

TEST_F(PhysicsTest, RaycastReturnsTheNearestLiveColliderOnTheMask) {
    auto* near = Sphere("near", {0, 0, 5}, 1);
    auto* far = Sphere("far", {0, 0, 10}, 1, 8);
    Sphere("ignored", {0, 0, 2}, 0.5f, 2);  // "Ignore Raycast" layer

    // The sphere at z 5 with radius 1 is met at z 4, with its normal facing back along the ray.
    // "ignored" would be met sooner, at 1.5, if the default mask let layer 2 through.
    auto hit = Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_NEAR(hit->distance, 4, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-5f);
    EXPECT_NEAR(hit->point.z, 4, 1e-5f);

    // The mask holds just bit 8, so the ray passes through the nearer sphere on layer 0.
    EXPECT_EQ(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), Physics::Infinity, 1 << 8)->collider,
              far);
    // A length of 3.5 ends short of the surface at 4. A zero or NaN direction must give no hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 3.5f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0)));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(NAN, 0, 1)));

    near->SetEnabled(false);
    EXPECT_EQ(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1))->collider, far);
    near->SetEnabled(true);
    near->gameObject()->SetActive(false);
    // Only "far" counts: "near" is inactive and the default mask leaves out layer 2.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1})).size(), 1u);
    near->gameObject()->SetActive(true);
    // AllLayers brings "ignored" back, so the hits lie at 1.5, 4 and 9, nearest first.
    auto all =
        Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), Physics::Infinity, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_LT(all[0].distance, all[1].distance);
    // Destroyed colliders are gone.
    DestroyImmediate(near->gameObject());
    EXPECT_EQ(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1))->collider, far);
}

TEST_F(PhysicsTest, BoxAndMeshCollidersFollowTheirTransforms) {
    auto* boxGo = GameObject::Create("box");
    boxGo->transform()->SetPosition({5, 0, 0});
    boxGo->transform()->localScale = {2, 2, 2};
    boxGo->AddComponent<BoxCollider>();  // 1 m box, scaled to 2 m
    auto hit = Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0));
    ASSERT_TRUE(hit);
    // The centre is at 5 and the scaled half size is 1, so the face is at 4. Without the scale it
    // would be 4.5.
    EXPECT_NEAR(hit->distance, 4, 1e-5f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-5f);

    // A floor mesh seen from above and from below.
    auto* floorGo = GameObject::Create("floor");
    floorGo->transform()->SetPosition({0, -1, 0});
    auto* mc = floorGo->AddComponent<MeshCollider>([](MeshCollider& c) {
        // Runs from -10 to 10 in x and z at local height 0; the transform lowers it to y -1.
        c.sharedMesh = engine::ToMesh(MeshDraft::Quad({-10, 0, -10}, {20, 0, 0}, {0, 0, 20}));
    });
    auto down = Physics::Raycast(Vector3(1, 3, 1), Vector3(0, -1, 0));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, mc);
    EXPECT_NEAR(down->point.y, -1, 1e-5f);
    EXPECT_NEAR(down->normal.y, 1, 1e-5f);
    auto up = Physics::Raycast(Vector3(1, -3, 1), Vector3(0, 1, 0));
    ASSERT_TRUE(up);
    // The mesh is hit from both sides, and the normal turns towards the side the ray came from.
    EXPECT_NEAR(up->normal.y, -1, 1e-5f);
    // x 30 lies beyond the floor's edge at 10.
    EXPECT_FALSE(Physics::Raycast(Vector3(30, 3, 1), Vector3(0, -1, 0)));
    // Clearing the mesh on a live collider must take effect by the next query.
    mc->sharedMesh = nullptr;
    EXPECT_FALSE(Physics::Raycast(Vector3(1, 3, 1), Vector3(0, -1, 0)));
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingShapesInCreationOrder) {
    auto* a = Sphere("a", {0, 0, 0}, 0.5f, 11);
    auto* b = Sphere("b", {1.2f, 0, 0}, 0.5f, 11);
    Sphere("other layer", {0, 0, 0}, 0.5f, 3);
    auto* wall = GameObject::Create("wall");
    wall->layer = 11;
    auto* mc = wall->AddComponent<MeshCollider>([](MeshCollider& c) {
        c.sharedMesh = engine::ToMesh(MeshDraft::Quad({-1, 0, 0.9f}, {2, 0, 0}, {0, 2, 0}));
    });
    // Both sphere centres are about 0.78 away, within 0.5 + 0.45, and the wall is 0.4 away. The
    // wall is nearest yet comes last, so the order is not by distance.
    auto found = Physics::OverlapSphere({0.6f, 0, 0.5f}, 0.45f, 1 << 11);
    EXPECT_EQ(found, (std::vector<Collider*>{a, b, mc}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 10, 0}, 0.5f).empty());
    // A negative radius finds nothing, even at the centre of two spheres.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
}
