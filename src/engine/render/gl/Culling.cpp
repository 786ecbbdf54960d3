#include "engine/render/gl/Culling.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/gl/RenderPass.h"

namespace engine::gl {

std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& vp) {
    const Matrix4x4 m = glm::transpose(vp);
    std::array<Vector4, 6> p = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    return p;
}

bool InFrustum(const std::array<Vector4, 6>& planes, const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        const float r = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y +
                        std::fabs(n.z) * b.extents.z;
        if (Dot(n, b.center) + p.w + r < 0.0f) return false;
    }
    return true;
}

void CullOccluded(RenderPass& pass, const std::array<Vector4, 6>& planes,
                  std::vector<DrawItem*>& opaque, std::vector<DrawItem*>& transparent) {
    // Occluders: the meshes that cover most of the screen for few triangles, biggest first.
    constexpr int kMaxTriangles = 4096, kBudget = 40000;
    std::vector<std::pair<float, const DrawItem*>> candidates;
    for (const DrawItem& d : pass.frame.items) {
        if (!d.visible || d.material->transparent() || d.mesh->triangleCount() > kMaxTriangles)
            continue;
        if (!InFrustum(planes, d.bounds)) continue;
        const float size = pass.PixelSize(d.bounds);
        if (size >= 0.05f * static_cast<float>(pass.height)) candidates.emplace_back(size, &d);
    }
    if (candidates.empty()) return;
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    OcclusionCuller& oc = pass.g.occlusion;
    // About four screen pixels a cell.
    const int cellsX = std::max(1, std::min(pass.width / 4, 320));
    const int cellsY = std::max(1, cellsX * pass.height / std::max(pass.width, 1));
    oc.Begin(cellsX, cellsY, pass.viewProj);
    int triangles = 0;
    for (const auto& [size, d] : candidates) {
        if (triangles + d->mesh->triangleCount() > kBudget) continue;
        triangles += d->mesh->triangleCount();
        oc.AddOccluder(*d->mesh, d->model);
    }
    oc.Finish();
    auto hidden = [&](const DrawItem* d) {
        const bool h = !oc.Visible(d->bounds);
        Stats().occludedDraws += h;
        return h;
    };
    std::erase_if(opaque, hidden);
    std::erase_if(transparent, hidden);
}

}  // namespace engine::gl
