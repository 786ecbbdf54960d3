#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/geometry/Ray.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;  // valid during the frame of the query
};

// Queries against every live collider (enabled, object active in the hierarchy) whose object's
// layer bit is set in layerMask (bit i = layer i).
struct Physics {
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Whether queries see trigger colliders.
    static inline bool queriesHitTriggers = true;

    // Nearest hit along the ray within maxDistance; a zero or non-finite direction hits nothing.
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = Infinity,
                                             int layerMask = DefaultRaycastLayers);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                             int layerMask = DefaultRaycastLayers);
    // One hit per collider hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
    // Colliders overlapping the sphere, in the order they were created.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int layerMask = AllLayers);
};

}  // namespace engine
