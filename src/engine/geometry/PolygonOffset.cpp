#include "engine/geometry/PolygonOffset.h"

#include <cmath>

#include "engine/geometry/Geometry2D.h"

namespace engine {

namespace {
// Unit direction of a -> b, or zero.
Vector2 Direction(const Vector2& a, const Vector2& b) {
    Vector2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    return (len > 0.0f && std::isfinite(len)) ? d / len : Vector2(0.0f);
}
}  // namespace

Path2 OffsetPolygon(std::span<const Vector2> polygon, float distance) {
    Path2 out(polygon.begin(), polygon.end());
    const size_t n = polygon.size();
    if (n < 3 || !std::isfinite(distance)) return out;
    const double area = SignedArea(polygon);
    if (!(area != 0.0) || !std::isfinite(area)) return out;
    // Left normal (-dy, dx) points out of a clockwise polygon; flip for counter-clockwise.
    const float side = area < 0.0 ? 1.0f : -1.0f;

    std::vector<Vector2> dirs(n);
    for (size_t i = 0; i < n; ++i) dirs[i] = Direction(polygon[i], polygon[(i + 1) % n]);
    // Zero-length edges are skipped: a corner uses the nearest real edge on each side, so
    // repeated points all land on the same moved corner.
    auto before = [&](size_t i) {
        for (size_t k = 1; k <= n; ++k) {
            const Vector2& d = dirs[(i + n - k) % n];
            if (d != Vector2(0.0f)) return d;
        }
        return Vector2(0.0f);
    };
    auto after = [&](size_t i) {
        for (size_t k = 0; k < n; ++k) {
            const Vector2& d = dirs[(i + k) % n];
            if (d != Vector2(0.0f)) return d;
        }
        return Vector2(0.0f);
    };
    constexpr float kMaxMiter = 100.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 d0 = before(i);
        const Vector2 d1 = after(i);
        const Vector2 n0 = Vector2(-d0.y, d0.x) * side;
        const Vector2 n1 = Vector2(-d1.y, d1.x) * side;
        // The moved edges meet at p + (n0 + n1) * distance / (1 + n0.n1).
        const float denom = 1.0f + n0.x * n1.x + n0.y * n1.y;
        Vector2 m = n0 + n1;
        const float mlen = std::sqrt(m.x * m.x + m.y * m.y);
        Vector2 shift;
        if (denom > 1e-6f && mlen * (1.0f / denom) <= kMaxMiter) {
            shift = m * (distance / denom);
        } else if (mlen > 1e-6f) {
            shift = m * (distance * kMaxMiter / mlen);
        } else {
            // The edges fold back exactly: push along the edge's own normal.
            shift = n1 * distance;
        }
        out[i] = polygon[i] + shift;
    }
    return out;
}

}  // namespace engine
