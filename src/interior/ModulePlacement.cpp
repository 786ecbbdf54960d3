#include "interior/ModulePlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "building/MathUtils.h"
#include "building/ProceduralBuilding.h"
#include "editor/RCInputs.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "interior/Join.h"
#include "interior/ModuleFootprint.h"
#include "interior/RoomGridPoints.h"

namespace Tovrin {

using Corvane::Designer::Join;
using Corvane::Designer::ModuleController;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// A pointer that travels less than this many pixels between down and up is a tap.
constexpr float kTapSlop = 12.0f;
// A joint snap is kept only when keeping the module in its room moves it less than this.
constexpr float kInsideTolerance = 0.01f;
// Joints this near each other meet.
constexpr float kMeetDistance = 0.01f;
// Modules may sink this far into each other before they count as overlapping.
constexpr float kOverlapTolerance = 0.02f;

Vector3 BackMiddle(const Transform* module) {
    const Transform* l = module->Find("LJoint");
    const Transform* r = module->Find("RJoint");
    if (!l || !r) return module->position();
    return (l->position() + r->position()) * 0.5f;
}

// How far the middle of the module's back lies from its origin, along the floor.
float BackReach(const Transform* module) {
    const Vector3 d = BackMiddle(module) - module->position();
    return engine::Magnitude(Vector2(d.x, d.z));
}

// Entry distance of the world ray into the box, measured along the ray, or none.
std::optional<float> RayEntersBox(const engine::Ray& ray, const Transform* t,
                                  const engine::Bounds& local) {
    const engine::Matrix4x4 toLocal = t->worldToLocalMatrix();
    const Vector3 o = engine::MultiplyPoint3x4(toLocal, ray.origin);
    const Vector3 d = engine::MultiplyVector(toLocal, ray.direction);
    const Vector3 mn = local.min(), mx = local.max();
    float t0 = 0.0f, t1 = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < mn[a] || o[a] > mx[a]) return std::nullopt;
            continue;
        }
        float ta = (mn[a] - o[a]) / d[a], tb = (mx[a] - o[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return std::nullopt;
    }
    const Vector3 entry = engine::MultiplyPoint3x4(t->localToWorldMatrix(), o + d * t0);
    return engine::Dot(entry - ray.origin, ray.direction);
}

std::vector<Join*> OwnJoints(const Transform* module) {
    std::vector<Join*> own;
    for (int i = 0; i < module->childCount(); ++i)
        if (Join* j = module->GetChild(i)->gameObject()->GetComponent<Join>()) own.push_back(j);
    return own;
}
std::vector<Join*> OwnJoints(const ModuleController* module) {
    return OwnJoints(module->transform());
}

// Less than half the distance between any two of the module's joints, so that no joint of
// another module is in reach of two of its joints at once: a module next to another then pairs
// its left joint with the other's right one, never both with the same.
float JointReach(const Transform* module, float radius) {
    const std::vector<Join*> own = OwnJoints(module);
    for (size_t i = 0; i < own.size(); ++i)
        for (size_t k = i + 1; k < own.size(); ++k)
            radius = std::min(radius, 0.45f * engine::Distance(own[i]->transform()->position(),
                                                               own[k]->transform()->position()));
    return radius;
}

// The inner outlines of the building's rooms; null without a building.
const engine::Paths2* RoomContours() {
    using Corvane::Designer::ProceduralBuilding;
    if (!Join::proceduralBuilding)
        Join::proceduralBuilding = engine::FindObjectOfType<ProceduralBuilding>();
    const ProceduralBuilding* building = Join::proceduralBuilding.get();
    return building && building->roomsContoursInner ? &*building->roomsContoursInner : nullptr;
}

const engine::Path2* RoomAt(Vector3 p) {
    if (const engine::Paths2* contours = RoomContours())
        for (const auto& contour : *contours)
            if (Corvane::Maths::MathUtils::IsInPolygon({p.x, p.z}, contour)) return &contour;
    return nullptr;
}

bool InsideSomeRoom(Vector3 p) {
    return RoomAt(p) != nullptr;
}

// The footprints of the modules in the scene other than `module`.
std::vector<ModuleFootprint> OtherFootprints(const ModuleController* module) {
    std::vector<ModuleFootprint> out;
    for (const ModuleController* other : engine::FindObjectsOfType<ModuleController>())
        if (other != module && !other->gameObject()->IsDestroyRequested())
            if (const auto f = ModuleFootprint::Of(other->transform())) out.push_back(*f);
    return out;
}

// How high above the floor the camera must see a module's origin for it to count as in sight.
constexpr float kSightHeight = 0.4f;
// How far from the asked-for point free spots are looked for first (metres).
constexpr float kNearSpotsReach = 4.0f;
// Spots tried with snapping before the search gives up.
constexpr int kMaxSnappedSpots = 300;

// Whether the camera sees the point above `p` on the floor, with no wall in between.
bool InSight(const engine::Camera& camera, Vector2 p, int wallMask) {
    const Vector3 target(p.x, kSightHeight, p.y);
    const Vector3 screen = camera.WorldToScreenPoint(target);
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
        screen.x > static_cast<float>(camera.pixelWidth()) ||
        screen.y > static_cast<float>(camera.pixelHeight()))
        return false;
    const Vector3 eye = camera.transform()->position();
    const float distance = engine::Distance(eye, target);
    return !engine::Physics::Raycast(eye, (target - eye) / distance, distance - 0.05f, wallMask);
}

// Whether the camera sees the module's body, all four corners of it: the back joints and,
// the origin being the body's middle, their mirror images in front.
bool InSight(const engine::Camera& camera, const Transform* module, int wallMask) {
    const Vector2 o(module->position().x, module->position().z);
    const Transform* l = module->Find("LJoint");
    const Transform* r = module->Find("RJoint");
    if (!l || !r) return InSight(camera, o, wallMask);
    for (const Transform* joint : {l, r}) {
        const Vector2 back(joint->position().x, joint->position().z);
        if (!InSight(camera, back, wallMask) || !InSight(camera, o * 2.0f - back, wallMask))
            return false;
    }
    return true;
}

// Whether the module stands wholly in one room, touching its walls at most, and overlaps none of
// `others`.
bool StandsFree(Vector3 origin, const std::optional<ModuleFootprint>& own,
                const std::vector<ModuleFootprint>& others) {
    const engine::Path2* room = RoomAt(origin);
    if (!room) return false;
    if (!own) return true;
    const float w = std::max(own->halfWidth - kOverlapTolerance, 0.0f);
    const float d = std::max(own->halfDepth - kOverlapTolerance, 0.0f);
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            if (!Corvane::Maths::MathUtils::IsInPolygon(
                    own->center + own->across * (sx * w) + own->ahead * (sz * d), *room))
                return false;
    for (const ModuleFootprint& other : others)
        if (own->Overlaps(other, kOverlapTolerance)) return false;
    return true;
}
bool StandsFree(const Transform* module, const std::vector<ModuleFootprint>& others) {
    return StandsFree(module->position(), ModuleFootprint::Of(module), others);
}

// The modules whose joints lie on the module's joints.
std::vector<Transform*> ModulesMeeting(const Transform* module, int jointMask) {
    std::vector<Transform*> out;
    for (Join* own : OwnJoints(module)) {
        const Vector3 at = own->transform()->position();
        for (engine::Collider* c : engine::Physics::OverlapSphere(at, kMeetDistance, jointMask)) {
            Transform* other = c->transform()->parent();
            if (!other || other == module || !c->GetComponent<Join>()) continue;
            if (engine::Distance(c->transform()->position(), at) > kMeetDistance) continue;
            if (std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
        }
    }
    return out;
}

// Whether a module just snapped to a joint stands where a user would have put it: in the room
// it was dragged in, not through a wall, and not overlapping the module it joined.
bool JoinedWell(Transform* module, bool wasInsideRoom, int jointMask) {
    const Vector3 joined = module->position();
    Join::SnapInsideRoom(module);
    if (engine::Distance(joined, module->position()) >= kInsideTolerance) return false;
    if (wasInsideRoom && !InsideSomeRoom(module->position())) return false;
    const auto own = ModuleFootprint::Of(module);
    if (!own) return true;
    for (const Transform* other : ModulesMeeting(module, jointMask)) {
        const auto theirs = ModuleFootprint::Of(other);
        if (theirs && own->Overlaps(*theirs, kOverlapTolerance)) return false;
    }
    return true;
}

}  // namespace

void ModulePlacement::Awake() {
    instance = this;
}

void ModulePlacement::Start() {
    for (ModuleController* module : engine::FindObjectsOfType<ModuleController>())
        TakeMeetingJoints(module);
}

void ModulePlacement::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    if (cameraLocked_) SetCameraLocked(false);
}

engine::Camera* ModulePlacement::ViewCamera() const {
    return viewCamera ? viewCamera.get() : engine::Camera::main();
}

void ModulePlacement::SetCameraLocked(bool locked) {
    cameraLocked_ = locked;
    engine::CameraControllerRequests::OnDisableCameraMoves(locked);
}

ModulePlacement::Pointer ModulePlacement::ReadPointer() {
    Pointer p;
    const auto& touches = engine::Input::touches();
    if (pointerId_ == -2) {
        for (const engine::Touch& t : touches) {
            if (t.phase != engine::TouchPhase::Began) continue;
            pointerId_ = t.fingerId;
            p.down = true;
            p.position = t.position;
            return p;
        }
        if (touches.empty() && engine::Input::GetMouseButtonDown(0)) {
            pointerId_ = -1;
            p.down = true;
            p.position = Vector2(engine::Input::mousePosition());
        }
        return p;
    }
    if (pointerId_ == -1) {
        p.position = Vector2(engine::Input::mousePosition());
        p.held = engine::Input::GetMouseButton(0);
        p.up = !p.held;
    } else {
        p.up = true;  // a finger that vanished counts as lifted
        for (const engine::Touch& t : touches) {
            if (t.fingerId != pointerId_) continue;
            p.position = t.position;
            p.up = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
            p.held = !p.up;
        }
    }
    if (p.up) pointerId_ = -2;
    return p;
}

void ModulePlacement::Update() {
    const Pointer p = ReadPointer();
    engine::Camera* cam = ViewCamera();
    if (p.down) {
        pressedAt_ = p.position;
        pointerMoved_ = false;
        pointerOverInterface_ = Corvane::Designer::RCInputs::IsOverUI();
        if (pointerOverInterface_ || !cam) return;
        const engine::Ray ray = cam->ScreenPointToRay(Vector3(p.position, 0.0f));
        ModuleController* module = PickModule(ray);
        const auto floor = FloorPoint(ray);
        if (module && floor) BeginDrag(module, *floor);
        return;
    }
    if (!p.held && !p.up) return;
    if (engine::Distance(p.position, pressedAt_) > kTapSlop) pointerMoved_ = true;
    if (dragged_ && pointerMoved_ && cam) {
        if (auto floor = FloorPoint(cam->ScreenPointToRay(Vector3(p.position, 0.0f))))
            DragTo(*floor);
    }
    if (!p.up) return;
    if (dragged_)
        EndDrag();
    else if (!pointerOverInterface_ && !pointerMoved_)
        Select(nullptr);
}

ModulePlacement::Snap ModulePlacement::SnapModule(Transform* module, Vector3 floorPoint) const {
    const auto* controller = module->GetComponent<ModuleController>();
    module->SetPosition({floorPoint.x, module->position().y, floorPoint.z});
    const bool tile = controller && (controller->isGroundTile || controller->isCeilTile);

    if (!tile && !(controller && controller->ignoreOtherModuleColliders)) {
        const Vector3 position = module->position();
        const engine::Quaternion rotation = module->rotation();
        const bool wasInsideRoom = InsideSomeRoom(position);
        const float reach = JointReach(module, jointDetectionRadius);
        Snap snap = Snap::Free;
        if (Join::SnapToJointsFacing(jointMask, module, floorPoint, reach))
            snap = Snap::Facing;
        else if (Join::SnapToJointsLeftRight(jointMask, module, floorPoint, reach))
            snap = Snap::Side;
        if (snap != Snap::Free) {
            if (JoinedWell(module, wasInsideRoom, jointMask)) return snap;
            module->SetPosition(position);
            module->SetRotation(rotation);
        }
    }
    // The rays start at the module's origin, so they reach as far as its back does, and further.
    if (!tile && Join::SnapToWalls(wallMask, module, module->position(),
                                   BackReach(module) + wallDetectionRadius, angleToAvoidWall)) {
        Join::SnapInsideRoom(module);
        return Snap::Wall;
    }
    if (controller && controller->snapOnGrid && gridStep > 0.0f) {
        Vector3 p = module->position();
        p.x = std::round(p.x / gridStep) * gridStep;
        p.z = std::round(p.z / gridStep) * gridStep;
        module->SetPosition(p);
    }
    Join::SnapInsideRoom(module);
    return Snap::Free;
}

ModulePlacement::Snap ModulePlacement::Place(ModuleController* module, Vector3 floorPoint) {
    if (!module) return Snap::Free;
    ReleaseJoints(module);
    lastSnap_ = SnapModule(module->transform(), floorPoint);
    TakeMeetingJoints(module);
    return lastSnap_;
}

ModulePlacement::Snap ModulePlacement::PlaceOnFreeSpot(ModuleController* module,
                                                       Vector3 floorPoint) {
    if (!module) return Snap::Free;
    ReleaseJoints(module);
    const std::vector<ModuleFootprint> others = OtherFootprints(module);
    // Near spots first, the whole floor only when none of them will do.
    if (const auto snap = PlaceOnFreeSpot(module, floorPoint, others, kNearSpotsReach))
        return *snap;
    if (const auto snap =
            PlaceOnFreeSpot(module, floorPoint, others, std::numeric_limits<float>::infinity()))
        return *snap;
    const engine::Paths2* contours = RoomContours();
    const std::vector<Vector2> nearest = RoomGridPoints(
        {floorPoint.x, floorPoint.z}, contours ? *contours : engine::Paths2{}, freeSpotStep);
    return Place(module, nearest.empty() ? floorPoint : Vector3(nearest[0].x, 0.0f, nearest[0].y));
}

std::optional<ModulePlacement::Snap> ModulePlacement::PlaceOnFreeSpot(
    ModuleController* module, Vector3 floorPoint, const std::vector<ModuleFootprint>& others,
    float within) {
    Transform* t = module->transform();
    const engine::Quaternion turn = t->rotation();
    const engine::Paths2* contours = RoomContours();
    const std::vector<Vector2> spots =
        RoomGridPoints({floorPoint.x, floorPoint.z}, contours ? *contours : engine::Paths2{},
                       freeSpotStep, within);
    const engine::Camera* camera = ViewCamera();
    // The first free spot that a wall hides from the camera, for when no free one is in sight.
    struct Fit {
        Vector3 position;
        engine::Quaternion rotation;
        Snap snap;
    };
    std::optional<Fit> hidden;
    int snapped = 0;
    // Unsnapped, the module only moves: its footprint at a spot is the one it has now, moved.
    const Vector3 start = t->position();
    const std::optional<ModuleFootprint> footprint = ModuleFootprint::Of(t);
    for (const Vector2& spot : spots) {
        const Vector3 at(spot.x, start.y, spot.y);
        std::optional<ModuleFootprint> moved = footprint;
        if (moved) moved->center += Vector2(at.x - start.x, at.z - start.z);
        // Snapping only moves a module a little: a spot it does not fit before is not tried.
        if (!StandsFree(at, moved, others)) continue;
        t->SetRotation(turn);
        t->SetPosition(at);
        // With a hidden spot found, only spots in sight are worth snapping.
        if (hidden && camera && !InSight(*camera, t, wallMask)) continue;
        if (++snapped > kMaxSnappedSpots) break;
        lastSnap_ = SnapModule(t, at);
        if (!StandsFree(t, others)) continue;
        if (!camera || InSight(*camera, t, wallMask)) {
            TakeMeetingJoints(module);
            return lastSnap_;
        }
        if (!hidden) hidden = Fit{t->position(), t->rotation(), lastSnap_};
    }
    t->SetPosition(start);
    t->SetRotation(turn);
    if (!hidden) return std::nullopt;
    t->SetPosition(hidden->position);
    t->SetRotation(hidden->rotation);
    lastSnap_ = hidden->snap;
    TakeMeetingJoints(module);
    return lastSnap_;
}

void ModulePlacement::Turn(ModuleController* module, float degrees) {
    if (!module) return;
    ReleaseJoints(module);
    Transform* t = module->transform();
    // A module's origin is the middle of its footprint: it turns on the spot.
    t->SetRotation(engine::Euler(0.0f, degrees, 0.0f) * t->rotation());
    Join::SnapInsideRoom(t);
    TakeMeetingJoints(module);
}

void ModulePlacement::Remove(ModuleController* module) {
    if (!module) return;
    if (dragged_.get() == module) {
        dragged_ = nullptr;
        SetCameraLocked(false);
    }
    if (selected.get() == module) Select(nullptr);
    ReleaseJoints(module);
    engine::GameObject* go = module->gameObject();
    // Out of the scene's lists at once, so that nothing picks or saves it in this frame.
    go->SetActive(false);
    go->transform()->SetParent(nullptr);
    engine::Destroy(go);
}

void ModulePlacement::Select(ModuleController* module) {
    if (selected.get() == module) return;
    if (selected) selected->ShowOutline(false, 0);
    selected = module;
    if (module) module->ShowOutline(true, 0);
    OnSelectionChanged(module);
}

void ModulePlacement::BeginDrag(ModuleController* module, Vector3 floorPoint) {
    if (dragged_) EndDrag();
    Select(module);
    dragged_ = module;
    const Vector3 at = module->transform()->position();
    grabOffset_ = Vector3(at.x - floorPoint.x, 0.0f, at.z - floorPoint.z);
    ReleaseJoints(module);
    if (!ghostMaterial) {
        ghostMaterial = std::make_shared<engine::Material>("Ghost");
        ghostMaterial->renderMode = engine::Material::RenderMode::Transparent;
    }
    module->Ghost(ghostMaterial, ghostAlpha);
    SetCameraLocked(true);
}

void ModulePlacement::DragTo(Vector3 floorPoint) {
    if (!dragged_) return;
    lastSnap_ = SnapModule(dragged_->transform(), floorPoint + grabOffset_);
}

void ModulePlacement::EndDrag() {
    ModuleController* module = dragged_.get();
    dragged_ = nullptr;
    SetCameraLocked(false);
    if (!module) return;
    module->Unghost();
    TakeMeetingJoints(module);
    OnModulePlaced(module);
}

ModuleController* ModulePlacement::PickModule(const engine::Ray& ray) const {
    ModuleController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (ModuleController* module : engine::FindObjectsOfType<ModuleController>()) {
        for (auto* r : module->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
            const auto* filter = r->GetComponent<engine::MeshFilter>();
            if (!r->enabled() || !filter || !filter->sharedMesh) continue;
            const auto d = RayEntersBox(ray, r->transform(), filter->sharedMesh->bounds);
            if (d && *d < bestDistance) {
                bestDistance = *d;
                best = module;
            }
        }
    }
    return best;
}

std::optional<Vector3> ModulePlacement::FloorPoint(const engine::Ray& ray) {
    if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
    const float t = -ray.origin.y / ray.direction.y;
    if (t < 0.0f) return std::nullopt;
    const Vector3 p = ray.GetPoint(t);
    return Vector3(p.x, 0.0f, p.z);
}

void ModulePlacement::ReleaseJoints(ModuleController* module) {
    for (Join* own : OwnJoints(module)) {
        if (auto* other = own->takenBy.get())
            if (auto* otherModule = other->GetComponent<ModuleController>())
                for (Join* j : OwnJoints(otherModule))
                    if (j->takenBy.get() == module->gameObject()) j->takenBy = nullptr;
        own->takenBy = nullptr;
    }
}

void ModulePlacement::TakeMeetingJoints(ModuleController* module) const {
    for (Join* own : OwnJoints(module)) {
        const Vector3 at = own->transform()->position();
        for (engine::Collider* c : engine::Physics::OverlapSphere(at, kMeetDistance, jointMask)) {
            Transform* otherModule = c->transform()->parent();
            if (!otherModule || otherModule == module->transform()) continue;
            Join* other = c->GetComponent<Join>();
            if (!other || other->takenBy) continue;
            if (engine::Distance(c->transform()->position(), at) > kMeetDistance) continue;
            other->takenBy = module->gameObject();
            own->takenBy = otherModule->gameObject();
            break;
        }
    }
}

}  // namespace Tovrin
