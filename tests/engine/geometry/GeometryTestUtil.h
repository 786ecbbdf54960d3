#pragma once

#include <cmath>

#include "engine/geometry/MeshDraft.h"
#include "engine/geometry/Paths.h"

namespace geotest {

// Sum of triangle areas projected on the plane perpendicular to unit `n`, signed: positive for
// triangles facing n.
inline double FacingArea(const engine::MeshDraft& d, const engine::Vector3& n) {
    double sum = 0.0;
    for (size_t i = 0; i + 2 < d.triangles.size(); i += 3) {
        const auto& a = d.vertices[d.triangles[i]];
        const auto& b = d.vertices[d.triangles[i + 1]];
        const auto& c = d.vertices[d.triangles[i + 2]];
        sum += 0.5 * glm::dot(glm::cross(b - a, c - a), n);
    }
    return sum;
}

// Every triangle's computed normal points into the half space of n (or is degenerate).
inline bool AllFace(const engine::MeshDraft& d, const engine::Vector3& n) {
    for (size_t i = 0; i + 2 < d.triangles.size(); i += 3) {
        const auto& a = d.vertices[d.triangles[i]];
        const auto& b = d.vertices[d.triangles[i + 1]];
        const auto& c = d.vertices[d.triangles[i + 2]];
        if (glm::dot(glm::cross(b - a, c - a), n) < -1e-9f) return false;
    }
    return true;
}

// A star of n spikes: 2n corners, alternating radii r0 and r1.
inline engine::Path2 Star(int n, float r0, float r1) {
    engine::Path2 p;
    for (int i = 0; i < 2 * n; ++i) {
        float a = engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        float r = i % 2 ? r1 : r0;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

}  // namespace geotest
