/*
 * Converts between world positions, lattice points and the normalized positions in which plan
 * points are stored. Snapping uses the lattice fields and the object's own position, while the
 * conversions share the box from GetBounds, so they undo each other in x and z only while that box
 * stays the same.
 */
#include "editor/Grid.h"

#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane::Designer {

namespace {

// Allocated once and never deleted, so a grid destroyed during program exit can still remove
// itself.
engine::ComponentRegistry& Grids() {
    static auto* registry = new engine::ComponentRegistry();
    return *registry;
}

}  // namespace

Grid::Grid() {
    Grids().Add(this);
}

Grid::~Grid() {
    Grids().Remove(this);
}

Grid* Grid::Find(bool includeInactive) {
    const std::vector<Grid*> grids = includeInactive ? Grids().All<Grid>() : Grids().Live<Grid>();
    return grids.empty() ? nullptr : grids.front();
}

using engine::Vector2;
using engine::Vector3;

engine::Bounds Grid::GetBounds() const {
    if (normalizationRenderer) return normalizationRenderer->bounds();
    return referenceBounds;
}

Vector3 Grid::GetNearestPointOnGrid(const Vector3& position) const {
    const Vector3 g = transform()->position();
    Vector3 result;
    for (int a = 0; a < 3; ++a) {
        const float s = space[a];
        if (s == 0.0f || !std::isfinite(s)) {
            result[a] = position[a];
            continue;
        }
        // With spacing 0.1 and the grid at 0, 0.26 gives 2.6, rounds to 3 and snaps to 0.3.
        float k = engine::Mathf::Round((position[a] - g[a]) / s);
        // Beyond the 32-bit range the lattice index cannot be represented; NaN stays NaN.
        constexpr float kLimit = 2147483520.0f;
        if (k > kLimit) k = kLimit;
        if (k < -kLimit) k = -kLimit;
        // The cast is defined only inside the int32 range, hence the clamp above; NaN has no
        // integer value and goes around it.
        const float index = std::isnan(k) ? k : static_cast<float>(static_cast<int32_t>(k));
        result[a] = index * s + offset[a] + g[a];
    }
    return result;
}

Vector2 Grid::GetNormalizedPosition(const Vector3& p) const {
    const engine::Bounds b = GetBounds();
    const Vector3 mn = b.center - b.extents;
    const Vector3 size = b.size();
    // With the scene's box, x = 10 gives (10 + 25) / 50 = 0.7. The height is dropped here.
    return {(p.x - mn.x) / size.x, (p.z - mn.z) / size.z};
}

Vector3 Grid::GetWorldPosition(const Vector2& n) const {
    const engine::Bounds b = GetBounds();
    const Vector3 mn = b.center - b.extents;
    const Vector3 size = b.size();
    return {n.x * size.x + mn.x, mn.y, n.y * size.z + mn.z};
}

Vector3 Grid::GetLocalPosition(const Vector2& normalizedPoint, const engine::Transform* obj) const {
    const Vector3 world = GetWorldPosition(normalizedPoint);
    return obj ? obj->InverseTransformPoint(world) : world;
}

std::shared_ptr<engine::Material> Grid::Mat() const {
    const engine::Transform* t = transform();
    // Children are tried in order, inactive ones included. The material is the shared one, so
    // changing it shows on everything that uses it.
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* r =
                t->GetChild(i)->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true))
            return r->sharedMaterial();
    return nullptr;
}

}  // namespace Corvane::Designer
