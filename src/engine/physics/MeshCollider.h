#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

// The triangles of a mesh under the object's transform. Queries test the mesh's world box first
// and only then the triangles. `convex` is kept for the scene set-ups; queries always use the
// triangles. Without a mesh the collider is never hit.
class MeshCollider final : public Collider {
  public:
    std::shared_ptr<Mesh> sharedMesh;
    bool convex = false;

    Bounds bounds() const override;
    std::optional<Hit> IntersectRay(const Ray& ray, float maxDistance) const override;
    bool OverlapsSphere(const Vector3& c, float radius) const override;
};

}  // namespace engine
