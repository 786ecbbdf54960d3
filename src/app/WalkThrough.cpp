/*
 * Enabling the component gives the walls mesh colliders, stands the rig on the floor of the
 * largest room and shows the stick; disabling it takes those colliders away and hides the stick.
 * `added_` ties the two together: it holds just the colliders made here, so a collider that a wall
 * had before the walk survives it. In a build with the test hooks, LateUpdate also rewrites a
 * position file while the walk goes on.
 */
#include "app/WalkThrough.h"

#include <cstdio>
#include <cstdlib>

#include "building/ProceduralRoom.h"
#include "core/Tags.h"
#include "engine/camera/FirstPersonRig.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "view/CameraController.h"

namespace Tovrin {

using namespace engine;
using Corvane::Designer::ProceduralRoom;
using Corvane::Designer::Tags;

namespace {

std::string PointLine(const char* what, const Vector3& p) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %.3f %.3f\n", what, p.x, p.z);
    return line;
}

}  // namespace

void WalkThrough::Awake() {
#ifdef VEXLO_TEST_HOOKS
    if (const char* file = std::getenv("VEXLO_TEST_WALK_FILE")) positionFile_ = file;
#endif
}

void WalkThrough::OnEnable() {
    AddWallColliders();
    PlaceInLargestRoom();
    if (stick) stick->SetActive(true);
    // Read after the placing, so that it holds where this walk begins.
    if (rig) startLine_ = PointLine("start", rig->feet());
}

void WalkThrough::OnDisable() {
    RemoveWallColliders();
    if (stick) stick->SetActive(false);
}

void WalkThrough::LateUpdate() {
    if (positionFile_.empty() || !rig) return;
    AtomicFile::Write(positionFile_, startLine_ + PointLine("at", rig->feet()));
}

void WalkThrough::AddWallColliders() {
    for (const std::string* tag : {&Tags::Wall, &Tags::ExteriorWall})
        for (GameObject* go : GameObject::FindGameObjectsWithTag(*tag)) {
            auto* mf = go->GetComponent<MeshFilter>();
            auto* r = go->GetComponent<Renderer>();
            // A wall whose renderer is off gets no collider and does not stop the walker.
            if (!mf || !mf->sharedMesh || !r || !r->enabled() || go->GetComponent<MeshCollider>())
                continue;
            added_.emplace_back(go->AddComponent<MeshCollider>(
                [&](MeshCollider& c) { c.sharedMesh = mf->sharedMesh; }));
        }
}

void WalkThrough::RemoveWallColliders() {
    // A collider that went with its wall during the walk leaves an empty Ref.
    for (auto& c : added_)
        if (c) {
            // Out of the queries at once: the plan view's rays of this frame must miss it.
            c->SetEnabled(false);
            Destroy(c.get());
        }
    added_.clear();
}

void WalkThrough::PlaceInLargestRoom() {
    if (!rig) return;
    const Bounds* best = nullptr;
    Bounds chosen;
    for (ProceduralRoom* room : FindObjectsOfType<ProceduralRoom>()) {
        Renderer* floor = room->floor ? room->floor->GetComponent<Renderer>() : nullptr;
        if (!floor || !floor->isActiveAndEnabled()) continue;
        const Bounds b = floor->bounds();
        // Floors are compared by area, and on a tie the one found first stays: 4 by 5 (20)
        // replaces 3 by 6 (18).
        if (best && b.size().x * b.size().z <= chosen.size().x * chosen.size().z) continue;
        chosen = b;
        best = &chosen;
    }
    // With no room, where a walk through a new plan begins, not where the last walk (perhaps
    // through another project) ended.
    Vector3 feet(0.0f);
    float yaw = 0.0f;
    if (best) {
        // The top of the floor's bounds, so that the feet stand on the floor and not inside it.
        feet = {chosen.center.x, chosen.max().y, chosen.center.z};
        // Facing along the room's longer side, the walk ahead stays in it the longest.
        yaw = chosen.size().x > chosen.size().z ? 90.0f : 0.0f;
    }
    rig->PlaceAt(feet, yaw);
    // The look controller keeps angles of its own, which must agree with the yaw just given to the
    // rig.
    if (look) {
        look->xRotation = yaw;
        look->yRotation = 0.0f;
        look->Apply();
    }
}

}  // namespace Tovrin
