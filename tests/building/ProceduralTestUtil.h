/*
 * Measures generated geometry for the building tests and fills in settings for them. The area
 * helpers for a draft and for a finished mesh forward to one loop over raw vertex and index lists,
 * so both share its sign convention. No helper keeps state between calls.
 */
#pragma once

#include <cmath>
#include <vector>

#include "core/BuildSettings.h"
#include "engine/geometry/Bounds.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/Mesh.h"

namespace proctest {

using engine::Vector3;

// Signed area of the triangles seen along unit n: positive for faces looking towards n.
inline double FacingArea(const std::vector<Vector3>& v, const std::vector<int>& tris,
                         const Vector3& n, size_t firstVertex = 0) {
    double sum = 0.0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Only the first index is tested, so a triangle starting below firstVertex is skipped
        // whole, whatever its other corners are.
        if (static_cast<size_t>(tris[i]) < firstVertex) continue;
        const Vector3 &a = v[tris[i]], &b = v[tris[i + 1]], &c = v[tris[i + 2]];
        // With a = (0,0,0), b = (0,0,1), c = (1,0,0) the cross product is (0,1,0): n = (0,1,0)
        // adds 0.5, the opposite n subtracts 0.5.
        sum += 0.5 * glm::dot(glm::cross(b - a, c - a), n);
    }
    return sum;
}
inline double FacingArea(const engine::MeshDraft& d, const Vector3& n, size_t firstVertex = 0) {
    return FacingArea(d.vertices, d.triangles, n, firstVertex);
}
inline double FacingArea(const engine::Mesh& m, const Vector3& n) {
    return FacingArea(m.vertices, m.triangles, n);
}

// Box around vertices [first, last).
inline engine::Bounds BoundsOf(const std::vector<Vector3>& v, size_t first = 0,
                               size_t last = static_cast<size_t>(-1)) {
    engine::Bounds b;
    // The default last is the largest size_t, so this clamps it to the vertex count.
    last = std::min(last, v.size());
    if (first >= last) return b;
    b.SetMinMax(v[first], v[first]);
    for (size_t i = first + 1; i < last; ++i) b.Encapsulate(v[i]);
    return b;
}

inline bool AllFinite(const std::vector<Vector3>& v) {
    for (const auto& p : v)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

// Building settings with the given storey height, door height and interior wall thickness.
inline Corvane::Designer::BuildSettings Settings(float wallsHeight, float doorsHeight,
                                                 float interiorThickness) {
    Corvane::Designer::BuildSettings s;
    s.wallsHeight = wallsHeight;
    s.doorsHeight = doorsHeight;
    s.interiorWallThickness = interiorThickness;
    return s;
}

}  // namespace proctest
