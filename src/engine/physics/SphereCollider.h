#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere at `center` (local); its world radius is radius x the largest absolute lossy scale.
class SphereCollider : public Collider {
  public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    Vector3 worldCenter() const;
    float worldRadius() const;

    Bounds bounds() const override;
    std::optional<Hit> IntersectRay(const Ray& ray, float maxDistance) const override;
    bool OverlapsSphere(const Vector3& c, float r) const override;
};

}  // namespace engine
