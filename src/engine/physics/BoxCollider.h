#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space (so it turns and scales with the object).
class BoxCollider : public Collider {
  public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    Bounds bounds() const override;
    std::optional<Hit> IntersectRay(const Ray& ray, float maxDistance) const override;
    bool OverlapsSphere(const Vector3& c, float radius) const override;
};

}  // namespace engine
