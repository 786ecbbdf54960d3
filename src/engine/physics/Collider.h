#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/Component.h"
#include "engine/geometry/Bounds.h"
#include "engine/geometry/Ray.h"

namespace engine {

// Base of the shapes that physics queries see. A collider takes part in queries while it is
// enabled and its object is active; its object's layer is matched against the query's mask.
// Triggers are hit too unless the query says otherwise.
class Collider : public Behaviour {
  public:
    bool isTrigger = false;

    Collider();
    ~Collider() override;

    // World-space box around the shape.
    virtual Bounds bounds() const = 0;
    // Distance along the ray (direction unit length) to the first hit within maxDistance, and the
    // world normal there. Rays starting inside a solid shape hit its surface from inside for
    // sphere and box; mesh triangles are hit from both sides.
    struct Hit {
        float distance;
        Vector3 normal;
    };
    virtual std::optional<Hit> IntersectRay(const Ray& ray, float maxDistance) const = 0;
    // Whether the shape overlaps the world sphere.
    virtual bool OverlapsSphere(const Vector3& center, float radius) const = 0;

  private:
    friend class ColliderRegistry;
    std::size_t registrySlot_ = 0;
};

}  // namespace engine
