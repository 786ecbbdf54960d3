/*
 * Snaps a module being placed to walls, room outlines or other modules' joints by changing its
 * root transform. The lookups come first and the changes last, so a caller can try one operation
 * after another. The two joint searches run a sphere overlap around each of the module's own
 * joints and keep the candidate nearest to the module's origin. Where a module is both turned and
 * moved, the turn comes first, because it carries the joints along and the shift is measured from
 * them.
 */
#include "interior/Join.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "building/MathUtils.h"
#include "building/ProceduralBuilding.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Corvane::Designer {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Larger than any real distance, so the first candidate is taken.
constexpr float kNoDistance = std::numeric_limits<float>::max();

struct BackJoints {
    Transform* left;
    Transform* right;
};

// Both back joints, or null ones when either is missing.
BackJoints FindBackJoints(const Transform* obj) {
    Transform* l = obj->Find("LJoint");
    Transform* r = obj->Find("RJoint");
    if (!l || !r) return {nullptr, nullptr};
    return {l, r};
}

// The floor plan of a world position: world z becomes the plan's y.
Vector2 Plan(const Vector3& p) {
    return {p.x, p.z};
}

// The joint a collider belongs to, when another module may snap to it.
Join* FreeJointOf(const engine::Collider* c, const Transform* obj) {
    // A joint that is a direct child of the module is its own; without this test the module would
    // snap to itself.
    if (c->transform()->parent() == obj) return nullptr;
    Join* join = c->GetComponent<Join>();
    if (!join || join->takenBy) return nullptr;
    return join;
}

ProceduralBuilding* Building() {
    // Searches again on each call for as long as the reference is empty.
    if (!Join::proceduralBuilding)
        Join::proceduralBuilding = engine::FindObjectOfType<ProceduralBuilding>();
    return Join::proceduralBuilding.get();
}

}  // namespace

bool Join::SnapToWalls(int wallMask, Transform* obj, Vector3 mousePos, float wallDetectionRadius,
                       float /*angleToAvoidWall*/) {
    const BackJoints back = FindBackJoints(obj);
    if (!back.left) return false;
    const Vector3 start(mousePos.x, 0.1f, mousePos.z);
    std::vector<engine::RaycastHit> hits;
    // Nine directions: 360 repeats 0, as the walls are looked for all around.
    for (int i = 0; i <= 8; ++i) {
        const Vector3 dir = engine::AngleAxis(45.0f * i, engine::Vec3::up) * engine::Vec3::forward;
        // Each ray begins 0.1 behind the start point, so that a wall running right through that
        // point is still crossed.
        auto rayHits = engine::Physics::RaycastAll(engine::Ray(start - 0.1f * dir, dir),
                                                   wallDetectionRadius, wallMask);
        hits.insert(hits.end(), rayHits.begin(), rayHits.end());
    }
    // Stable, so hits at equal distance keep the order of the rays, beginning with +z.
    std::stable_sort(hits.begin(), hits.end(),
                     [&](const engine::RaycastHit& a, const engine::RaycastHit& b) {
                         return engine::Distance(a.point, start) < engine::Distance(b.point, start);
                     });
    const engine::RaycastHit hit = hits.empty() ? engine::RaycastHit{} : hits.front();
    // No hits leave a default hit, which is told by a point at the origin. A real hit is not
    // mistaken for it: the rays run level at y 0.1, so its squared length is at least about 0.01.
    if (engine::SqrMagnitude(hit.point) < 9.99999944e-11f) return false;

    obj->SetRotation(engine::LookRotation(hit.normal, engine::Vec3::up));
    const Vector3 mid = (back.left->position() + back.right->position()) * 0.5f;
    const Vector3 onFloor(hit.point.x, 0.0f, hit.point.z);
    // The bracket is the offset from the module's origin to the middle of its back, read after the
    // turn. With a wall at z 0 facing +z and the back 0.3 behind the origin, the origin lands at z
    // 0.3.
    obj->SetPosition(onFloor - (mid - obj->position()));
    return true;
}

bool Join::SnapInsideRoom(Transform* obj) {
    const BackJoints back = FindBackJoints(obj);
    if (!back.left) return false;
    const ProceduralBuilding* building = Building();
    if (!building || !building->roomsContoursInner) return false;
    const auto& contours = *building->roomsContoursInner;
    const auto room = std::find_if(contours.begin(), contours.end(), [&](const auto& contour) {
        // The room is chosen by the module's origin alone; a module whose origin is outside all
        // rooms is left where it is.
        return Maths::MathUtils::IsInPolygon(Plan(obj->position()), contour);
    });
    if (room == contours.end()) return false;

    // Each outside joint is brought onto the nearest wall edge, at floor height.
    const auto pullIn = [&](Transform* joint) {
        const Vector2 q = Maths::MathUtils::ProjectPointPolygon(Plan(joint->position()), *room);
        obj->Translate(Vector3(q.x, 0.0f, q.y) - joint->position());
    };
    // Both tests are made before anything moves, so pulling in the left joint does not change
    // whether the right one is pulled. The right pull still starts from where the left one put the
    // module.
    const bool leftOut = !Maths::MathUtils::IsInPolygon(Plan(back.left->position()), *room);
    const bool rightOut = !Maths::MathUtils::IsInPolygon(Plan(back.right->position()), *room);
    if (leftOut) pullIn(back.left);
    if (rightOut) pullIn(back.right);
    return leftOut || rightOut;
}

bool Join::SnapToJointsLeftRight(int jointMask, Transform* obj, Vector3 /*mousePos*/,
                                 float jointDetectionRadius) {
    if (!FindBackJoints(obj).left) return false;
    float best = kNoDistance;
    Transform* bestOwn = nullptr;
    Transform* bestOther = nullptr;
    for (Join* own : obj->gameObject()->GetComponentsInChildren<Join>()) {
        const Vector3 at = own->transform()->position();
        for (engine::Collider* c :
             engine::Physics::OverlapSphere(at, jointDetectionRadius, jointMask)) {
            if (!FreeJointOf(c, obj)) continue;
            // Measured to the module's origin, not to the own joint whose sphere found the
            // collider. A collider found by two own joints gives the same distance twice, and the
            // strict comparison keeps the first pair.
            const float d = engine::Distance(c->transform()->position(), obj->position());
            if (d < best) {
                best = d;
                bestOwn = own->transform();
                bestOther = c->transform();
            }
        }
    }
    if (!bestOther) return false;
    obj->SetRotation(bestOther->rotation());
    // Reads the own joint's position after the turn; an offset taken earlier would miss the other
    // joint.
    obj->Translate(bestOther->position() - bestOwn->position());
    return true;
}

bool Join::SnapToJointsFacing(int jointMask, Transform* obj, Vector3 /*mousePos*/,
                              float jointDetectionRadius) {
    if (!obj->Find("FJoint")) return false;
    float best = kNoDistance;
    Transform* bestOwn = nullptr;
    Transform* bestOther = nullptr;
    for (Join* own : obj->gameObject()->GetComponentsInChildren<Join>()) {
        const Vector3 at = own->transform()->position();
        const Vector3 ownForward = own->transform()->forward();
        for (engine::Collider* c :
             engine::Physics::OverlapSphere(at, jointDetectionRadius, jointMask)) {
            if (c->gameObject()->name != "FJoint" || !FreeJointOf(c, obj)) continue;
            // The cosine of 120 degrees: joints looking straight at each other give -1 and pass,
            // joints at a right angle give 0 and are skipped.
            if (engine::Dot(c->transform()->forward(), ownForward) > -0.5f) continue;
            const float d = engine::Distance(c->transform()->position(), obj->position());
            if (d < best) {
                best = d;
                bestOwn = own->transform();
                bestOther = c->transform();
            }
        }
    }
    if (!bestOther) return false;
    const float a = GetObjectAngleY(obj, 0.0f);
    const float b = GetObjectAngleY(bestOwn, 0.0f);
    // The own joint is b - a away from the module's heading, so this leaves it looking against the
    // other joint. With the other at 90, a = 0 and b = 180, the module turns to 90 and its joint
    // looks to 270.
    obj->SetRotation(bestOther->rotation() * engine::AngleAxis(a - b + 180.0f, engine::Vec3::up));
    obj->Translate(bestOther->position() - bestOwn->position());
    return true;
}

float Join::GetObjectAngleY(const Transform* obj, float angleAddY) {
    const float angle =
        engine::SignedAngle(engine::Vec3::forward, obj->forward(), engine::Vec3::up) + angleAddY;
    // The signed angle is at least -180, so with nothing added one full turn is enough.
    return angle < 0.0f ? angle + 360.0f : angle;
}

}  // namespace Corvane::Designer
