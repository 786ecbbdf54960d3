#pragma once

#include <cmath>
#include <span>

#include "engine/geometry/Paths.h"
#include "engine/math/Math.h"

namespace engine {

// Small plan-geometry helpers. Plan points are (x, y) = world (x, z).

// World point (p.x, height, p.y) of a plan point.
inline Vector3 PlanToWorld(const Vector2& p, float height = 0.0f) {
    return {p.x, height, p.y};
}
// Plan point (x, z) of a world point.
inline Vector2 WorldToPlan(const Vector3& p) {
    return {p.x, p.z};
}

// Shoelace area: positive when counter-clockwise (x right, y up); 0 for fewer than 3 points.
inline double SignedArea(std::span<const Vector2> polygon) {
    const size_t n = polygon.size();
    if (n < 3) return 0.0;
    double a = 0.0;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        a += static_cast<double>(polygon[j].x) * polygon[i].y -
             static_cast<double>(polygon[i].x) * polygon[j].y;
    return a * 0.5;
}

// Distance from `point` to the infinite line through `origin` along the unit `direction`
// (with a zero direction: the distance to `origin`).
inline float DistanceToLine(const Vector2& point, const Vector2& origin, const Vector2& direction) {
    Vector2 d = point - origin;
    float along = d.x * direction.x + d.y * direction.y;
    Vector2 perp = d - direction * along;
    return std::sqrt(perp.x * perp.x + perp.y * perp.y);
}

// The point of segment a-b nearest to `point` (a for a degenerate segment).
inline Vector2 ClosestPointOnSegment(const Vector2& point, const Vector2& a, const Vector2& b) {
    Vector2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    if (!(len2 > 0.0f)) return a;
    float t = ((point.x - a.x) * ab.x + (point.y - a.y) * ab.y) / len2;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + ab * t;
}

}  // namespace engine
