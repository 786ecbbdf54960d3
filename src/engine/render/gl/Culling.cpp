/*
 * Finds what need not be drawn, first by testing boxes against the view frustum and then against a
 * coarse depth picture. CullOccluded chooses large, simple, opaque meshes as occluders, has the
 * culler in the shared GPU state draw them, and removes hidden items from both draw lists. The
 * picture outlives the frame together with a signature and weak references to its meshes, and is
 * redrawn only when one of these no longer matches.
 */
#include "engine/render/gl/Culling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/render/gl/RenderPass.h"

namespace engine::gl {

// After the transpose m[i] is row i of the matrix. A point is inside when -w <= x, y, z <= w in
// clip space, so each sum or difference with row 3 is a plane whose normal points inwards. The
// planes are not normalized: only the sign of a distance is meaningful.
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& vp) {
    const Matrix4x4 m = glm::transpose(vp);
    std::array<Vector4, 6> p = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    return p;
}

bool InFrustum(const std::array<Vector4, 6>& planes, const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // r is the box's reach along the normal. With plane x + 5 >= 0 and centre x = -7, an
        // extent of 1 gives -1 and is rejected, while 3 gives 1 and is kept. A box outside near a
        // frustum corner may still pass.
        const float r = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y +
                        std::fabs(n.z) * b.extents.z;
        if (Dot(n, b.center) + p.w + r < 0.0f) return false;
    }
    return true;
}

namespace {

std::uint64_t OccluderSignature(const Matrix4x4& viewProj, int cellsX, int cellsY,
                                const std::vector<const DrawItem*>& occluders) {
    std::uint64_t signature = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) { signature = (signature ^ v) * 1099511628211ull; };
    auto mixMatrix = [&](const Matrix4x4& m) {
        std::uint32_t bits[16];
        std::memcpy(bits, &m[0][0], sizeof bits);
        for (std::uint32_t b : bits) mix(b);
    };
    mixMatrix(viewProj);
    mix(static_cast<std::uint64_t>(cellsX) << 32 | static_cast<std::uint32_t>(cellsY));
    // The order of the occluders affects the result too.
    for (const DrawItem* d : occluders) {
        const Mesh& m = *d->mesh;
        mix(reinterpret_cast<std::uintptr_t>(&m));
        mix(m.version);
        mix(static_cast<std::uint64_t>(m.vertices.size()) << 32 ^ m.triangles.size());
        mixMatrix(d->model);
    }
    return signature;
}

// Addresses alone could be those of new meshes where freed ones were.
bool SameMeshes(const std::vector<std::weak_ptr<const Mesh>>& kept,
                const std::vector<const DrawItem*>& occluders) {
    if (kept.size() != occluders.size()) return false;
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i].lock().get() != occluders[i]->mesh.get()) return false;
    return true;
}

}  // namespace

void CullOccluded(RenderPass& pass, const std::array<Vector4, 6>& planes,
                  std::vector<DrawItem*>& opaque, std::vector<DrawItem*>& transparent) {
    // Occluders: the meshes that cover most of the screen for few triangles, biggest first.
    constexpr int kMaxTriangles = 4096, kBudget = 40000;
    std::vector<std::pair<float, const DrawItem*>> candidates;
    for (const DrawItem& d : pass.frame.items) {
        // Transparent surfaces cannot hide what is behind them. The mesh is dereferenced here, so
        // visible opaque items in this list must have one.
        if (!d.visible || d.material->transparent() || d.mesh->triangleCount() > kMaxTriangles)
            continue;
        if (!InFrustum(planes, d.bounds)) continue;
        const float size = pass.PixelSize(d.bounds);
        // At a height of 1080 an occluder must measure at least 54 pixels.
        if (size >= 0.05f * static_cast<float>(pass.height)) candidates.emplace_back(size, &d);
    }
    if (candidates.empty()) return;
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    OcclusionCuller& oc = pass.g.occlusion;
    // About four screen pixels a cell.
    const int cellsX = std::max(1, std::min(pass.width / 4, 320));
    // Keeps the picture's proportions: 1920 x 1080 is capped at 320 cells across and gets 180
    // down.
    const int cellsY = std::max(1, cellsX * pass.height / std::max(pass.width, 1));
    std::vector<const DrawItem*> occluders;
    int triangles = 0;
    for (const auto& [size, d] : candidates) {
        // Skips instead of stopping, so a lighter mesh further on can still fit: with 39000 used,
        // one of 2000 is passed over and one of 500 taken.
        if (triangles + d->mesh->triangleCount() > kBudget) continue;
        triangles += d->mesh->triangleCount();
        occluders.push_back(d);
    }
    // The depth picture of the last frame still holds when the view and the occluders are the
    // same: a still camera over an unchanged house draws it once.
    GpuState& g = pass.g;
    const std::uint64_t signature = OccluderSignature(pass.viewProj, cellsX, cellsY, occluders);
    if (g.occlusionSignature != signature || !SameMeshes(g.occluderMeshes, occluders)) {
        oc.Begin(cellsX, cellsY, pass.viewProj);
        g.occluderMeshes.clear();
        for (const DrawItem* d : occluders) {
            oc.AddOccluder(*d->mesh, d->model);
            g.occluderMeshes.push_back(d->mesh);
        }
        oc.Finish();
        // Stored together with the mesh list, as both must match for the picture to be reused.
        g.occlusionSignature = signature;
        ++Stats().occlusionRenders;
    }
    // erase_if applies this once to each element, which keeps the count of skipped draws right.
    auto hidden = [&](const DrawItem* d) {
        const bool h = !oc.Visible(d->bounds);
        Stats().occludedDraws += h;
        return h;
    };
    std::erase_if(opaque, hidden);
    std::erase_if(transparent, hidden);
}

}  // namespace engine::gl
