#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace engine {

// Axis-aligned box given by its centre and half size (extents), in world units (metres).
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    // `size` is the full edge length per axis.
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // Grows the box to hold `p`.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    // Boundary included.
    bool Contains(const Vector3& p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z &&
               p.z <= mx.z;
    }
    bool Intersects(const Bounds& b) const {
        Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    // Squared distance from `p` to the box (0 inside).
    float SqrDistance(const Vector3& p) const {
        Vector3 d = glm::max(glm::abs(p - center) - extents, Vector3(0.0f));
        return glm::dot(d, d);
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
    bool operator==(const Bounds&) const = default;
};

// Bounds of `local` after the affine transform `m` (the box around the eight moved corners).
inline Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Vector3 c = MultiplyPoint3x4(m, local.center);
    Vector3 e{0.0f};
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k) e[axis] += std::fabs(m[k][axis]) * local.extents[k];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace engine
