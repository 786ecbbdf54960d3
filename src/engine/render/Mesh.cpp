#include "engine/render/Mesh.h"

#include <cmath>

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds = Bounds();
    indexFormat = IndexFormat::UInt16;
}

void Mesh::RecalculateBounds() {
    // x - x is 0 for a finite x and NaN otherwise: one test per vertex, no branch per axis.
    auto finite = [](const Vector3& v) {
        const Vector3 d = v - v;
        return d.x + d.y + d.z == 0.0f;
    };
    const size_t n = vertices.size();
    size_t i = 0;
    while (i < n && !finite(vertices[i])) ++i;
    bounds = Bounds();
    if (i == n) return;
    Vector3 mn = vertices[i], mx = mn;
    for (++i; i < n; ++i) {
        const Vector3& v = vertices[i];
        if (!finite(v)) continue;
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    const int n = vertexCount();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // The unnormalised cross product weights each face by its area.
        const Vector3 f = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += f;
        normals[b] += f;
        normals[c] += f;
    }
    for (auto& v : normals) {
        const float len = std::sqrt(glm::dot(v, v));
        v = (len > 1e-20f && std::isfinite(len)) ? v / len : Vector3(0.0f);
    }
}

}  // namespace engine
