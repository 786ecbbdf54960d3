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
    bool any = false;
    Vector3 mn(0.0f), mx(0.0f);
    for (const auto& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) continue;
        if (!any) {
            mn = mx = v;
            any = true;
        } else {
            mn = glm::min(mn, v);
            mx = glm::max(mx, v);
        }
    }
    bounds = Bounds();
    if (any) bounds.SetMinMax(mn, mx);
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
