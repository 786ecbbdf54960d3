#pragma once

#include <cmath>

#include "engine/geometry/MeshDraft.h"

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

}  // namespace geotest
