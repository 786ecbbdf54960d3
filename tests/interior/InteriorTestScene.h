#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/geometry/Paths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "interior/Join.h"
#include "interior/ModuleController.h"

// Boxes with joints, walls and rooms for the snapping tests.
namespace interior_test {

using Corvane::Designer::Join;
using Corvane::Designer::Layers;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

constexpr float kEps = 1e-4f;

// A point on the floor.
inline Vector3 At(float x, float z) {
    return {x, 0.0f, z};
}

inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation (either sign of the quaternion).
inline void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_LT(engine::Angle(a, b), 0.05f);
}

// A box module facing +z, width w and depth d, origin at the centre of its floor footprint:
// back joints at the back corners, the front joint at the middle of the front. With a body, it
// shows a box of its size and carries a ModuleController.
struct ModuleShape {
    float w = 1.0f;
    float d = 0.6f;
    bool left = true;
    bool right = true;
    bool front = true;
    bool body = false;
};

inline GameObject* AddJoint(Transform* module, const std::string& name, Vector3 local) {
    GameObject* j = GameObject::Create(name, module);
    j->layer = Layers::JoinNumber;
    j->transform()->localPosition = local;
    j->AddComponent<Join>();
    j->AddComponent<engine::SphereCollider>([](engine::SphereCollider& s) { s.radius = 0.05f; });
    return j;
}

inline Transform* MakeModule(const ModuleShape& s, Vector3 at = {}, float headingY = 0.0f) {
    GameObject* root = GameObject::Create("Module");
    root->layer = Layers::ModuleNumber;
    Transform* t = root->transform();
    t->SetPosition(at);
    t->SetEulerAngles({0.0f, headingY, 0.0f});
    if (s.body) {
        GameObject* body = GameObject::Create("Body", t);
        body->AddComponent<engine::MeshFilter>()->sharedMesh = engine::ToMesh(
            engine::MeshDraft::Hexahedron(s.w, 0.5f, s.d).Move(Vector3(0, 0.25f, 0)));
        body->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<engine::Material>("Wood"));
    }
    if (s.left) AddJoint(t, "LJoint", {-s.w / 2, 0, -s.d / 2});
    if (s.right) AddJoint(t, "RJoint", {s.w / 2, 0, -s.d / 2});
    if (s.front) AddJoint(t, "FJoint", {0, 0, s.d / 2});
    if (s.body) root->AddComponent<Corvane::Designer::ModuleController>();
    return t;
}

inline Vector3 JointPos(const Transform* module, const std::string& name) {
    return module->Find(name)->position();
}

inline Vector3 BackMiddle(const Transform* module) {
    return (JointPos(module, "LJoint") + JointPos(module, "RJoint")) * 0.5f;
}

// A wall 2.5 high and 0.1 thick whose inner face runs from a to b on the floor; it stands on the
// right when walking from a to b, so walls listed counter-clockwise face into their room.
inline GameObject* MakeWall(engine::Vector2 a, engine::Vector2 b) {
    GameObject* w = GameObject::Create("Wall");
    w->layer = Layers::WallNumber;
    const engine::Vector2 along = b - a;
    Transform* t = w->transform();
    t->SetEulerAngles(
        {0, engine::SignedAngle(engine::Vec3::right, {along.x, 0, along.y}, engine::Vec3::up), 0});
    const Vector3 back = t->rotation() * Vector3(0, 0, -0.05f);
    t->SetPosition(Vector3((a.x + b.x) / 2, 1.25f, (a.y + b.y) / 2) + back);
    w->AddComponent<engine::BoxCollider>(
        [&](engine::BoxCollider& c) { c.size = Vector3(engine::Magnitude(along), 2.5f, 0.1f); });
    return w;
}

inline engine::Path2 Rect(float x0, float z0, float x1, float z1) {
    return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}

// The four walls of a room, facing in.
inline void MakeRoomWalls(float x0, float z0, float x1, float z1) {
    const engine::Path2 r = Rect(x0, z0, x1, z1);
    for (size_t i = 0; i < r.size(); ++i) MakeWall(r[i], r[(i + 1) % r.size()]);
}

}  // namespace interior_test
