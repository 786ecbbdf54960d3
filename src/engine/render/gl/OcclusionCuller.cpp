/*
 * Rasterises occluder triangles on the CPU into a small depth grid and tells whether a box lies
 * wholly behind them. Begin sets the view and clears the grid, AddOccluder draws into it, and
 * Finish widens the gaps and builds coarser levels that hold the farthest depth. Visible then
 * projects a box with the same matrix and compares its nearest depth with a few cells. The calls
 * must come in that order, since the coarser levels are made from the finished base grid. Doubtful
 * cases count as visible.
 */
#include "engine/render/gl/OcclusionCuller.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {
constexpr float kEmpty = 2.0f;  // beyond the far plane (depths run 0..1)
}

void OcclusionCuller::Begin(int width, int height, const Matrix4x4& viewProj) {
    viewProj_ = viewProj;
    levels_.assign(1, Level{});
    levels_[0].width = std::max(width, 1);
    levels_[0].height = std::max(height, 1);
    // An empty cell is deeper than any point within the depth range, so the first triangle there
    // replaces it, and until then it hides nothing in that range.
    levels_[0].depth.assign(static_cast<size_t>(levels_[0].width * levels_[0].height), kEmpty);
    triangles_ = 0;
}

void OcclusionCuller::AddOccluder(const Mesh& mesh, const Matrix4x4& model) {
    const Matrix4x4 m = viewProj_ * model;
    // A negative determinant reverses the winding on screen, so the front faces of a mirrored
    // model appear anticlockwise.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    const size_t vc = mesh.vertices.size();
    std::vector<Vector4> clip(vc);
    for (size_t i = 0; i < vc; ++i) clip[i] = m * Vector4(mesh.vertices[i], 1.0f);
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const auto a = static_cast<size_t>(mesh.triangles[i]);
        const auto b = static_cast<size_t>(mesh.triangles[i + 1]);
        const auto c = static_cast<size_t>(mesh.triangles[i + 2]);
        // A negative index turns into a huge size_t and is rejected here too.
        if (a >= vc || b >= vc || c >= vc) continue;
        Triangle(clip[a], clip[b], clip[c], !mirrored);
    }
}

void OcclusionCuller::Triangle(const Vector4& a, const Vector4& b, const Vector4& c,
                               bool frontIsClockwise) {
    // Only triangles wholly in front of the near plane: clipping is not worth it here.
    for (const Vector4* v : {&a, &b, &c})
        if (v->w <= 1e-5f || v->z < -v->w) return;
    Level& l = levels_[0];
    const float w = static_cast<float>(l.width), h = static_cast<float>(l.height);
    auto toScreen = [&](const Vector4& v) {
        return Vector3((v.x / v.w * 0.5f + 0.5f) * w, (v.y / v.w * 0.5f + 0.5f) * h,
                       v.z / v.w * 0.5f + 0.5f);
    };
    const Vector3 p0 = toScreen(a), p1 = toScreen(b), p2 = toScreen(c);
    // This is twice the signed area; back faces and degenerate triangles are dropped before it is
    // used as a divisor.
    const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    // Clockwise on screen (y up) has a negative area.
    if (std::fabs(area) < 1e-12f || (area < 0.0f) != frontIsClockwise) return;
    ++triangles_;
    // The box is clamped to the grid. For a triangle off to one side the start passes the end and
    // the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 = std::min(l.width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 =
        std::min(l.height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    // Dividing by the signed area makes the weights positive inside the triangle for either
    // winding.
    const float inv = 1.0f / area;
    // Along a row each barycentric weight is linear in x: w = (a + b x) / area. The loop has no
    // branch, so that the compiler can run it over several cells at once.
    const float b0 = (p1.y - p2.y) * inv, b1 = (p2.y - p0.y) * inv;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float a0 = (p1.x * (p2.y - py) - p2.x * (p1.y - py)) * inv;
        const float a1 = (p2.x * (p0.y - py) - p0.x * (p2.y - py)) * inv;
        float* row = l.depth.data() + static_cast<size_t>(y) * static_cast<size_t>(l.width);
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w0 = a0 + b0 * px;
            const float w1 = a1 + b1 * px;
            const float w2 = 1.0f - w0 - w1;
            // Depth after the perspective divide is linear across the screen, so the plain weights
            // interpolate it correctly.
            const float z = w0 * p0.z + w1 * p1.z + w2 * p2.z;
            const bool inside = (w0 >= 0.0f) & (w1 >= 0.0f) & (w2 >= 0.0f);
            row[x] = inside ? std::min(row[x], z) : row[x];
        }
    }
}

void OcclusionCuller::Finish() {
    Level& base = levels_[0];
    // A cell only hides what its neighbours hide too: this covers the half cell by which a
    // centre-sampled edge can overstate an occluder, at silhouettes and around holes.
    std::vector<float> wide(base.depth.size());
    for (int y = 0; y < base.height; ++y)
        for (int x = 0; x < base.width; ++x) {
            float m = 0.0f;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    const bool inside = nx >= 0 && ny >= 0 && nx < base.width && ny < base.height;
                    // Beyond the edge of the grid the cell's own depth stands in, so the border
                    // does not count as a gap.
                    m = std::max(m, inside ? base.depth[static_cast<size_t>(ny * base.width + nx)]
                                           : base.depth[static_cast<size_t>(y * base.width + x)]);
                }
            wide[static_cast<size_t>(y * base.width + x)] = m;
        }
    base.depth.swap(wide);
    while (levels_.back().width > 1 || levels_.back().height > 1) {
        const Level& fine = levels_.back();
        Level coarse;
        // Halves are rounded up so that an odd last column keeps a parent: a width of 5 goes to 3,
        // 2 and 1.
        coarse.width = (fine.width + 1) / 2;
        coarse.height = (fine.height + 1) / 2;
        coarse.depth.assign(static_cast<size_t>(coarse.width * coarse.height), 0.0f);
        for (int y = 0; y < coarse.height; ++y)
            for (int x = 0; x < coarse.width; ++x) {
                float m = 0.0f;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // With a fine width of 5, coarse x = 2 would read columns 4 and 5; the
                        // clamp makes it read 4 twice.
                        const int fx = std::min(x * 2 + dx, fine.width - 1);
                        const int fy = std::min(y * 2 + dy, fine.height - 1);
                        // The farthest depth is kept, so a coarse cell hides a box only if all the
                        // fine cells under it would.
                        m = std::max(m, fine.depth[static_cast<size_t>(fy * fine.width + fx)]);
                    }
                coarse.depth[static_cast<size_t>(y * coarse.width + x)] = m;
            }
        levels_.push_back(std::move(coarse));
    }
}

bool OcclusionCuller::Visible(const Bounds& box) const {
    // Before any Begin there is no grid, and everything counts as visible.
    if (levels_.empty()) return true;
    const Level& base = levels_[0];
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f, nearest = 1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner = box.center + Vector3(i & 1 ? box.extents.x : -box.extents.x,
                                                    i & 2 ? box.extents.y : -box.extents.y,
                                                    i & 4 ? box.extents.z : -box.extents.z);
        const Vector4 c = viewProj_ * Vector4(corner, 1.0f);
        if (c.w <= 1e-5f || c.z < -c.w) return true;  // reaches behind the camera
        const float sx = (c.x / c.w * 0.5f + 0.5f) * static_cast<float>(base.width);
        const float sy = (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(base.height);
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
        // Taking the nearest corner depth over the whole rectangle is cautious: the box is treated
        // as if all of it were that close.
        nearest = std::min(nearest, c.z / c.w * 0.5f + 0.5f);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(base.width - 1, static_cast<int>(std::floor(maxX)));
    int y1 = std::min(base.height - 1, static_cast<int>(std::floor(maxY)));
    if (x1 < x0 || y1 < y0) return true;  // off the picture: the frustum test decides
    // The level on which the rectangle spans at most 2 x 2 cells.
    size_t level = 0;
    while (level + 1 < levels_.size() && (x1 - x0 > 1 || y1 - y0 > 1)) {
        // Halving follows the pyramid, where fine cell x lies under coarse cell x / 2. Columns
        // 5..9 become 2..4 and then 1..2, so level 2 is used if the rows fit as well.
        x0 /= 2;
        y0 /= 2;
        x1 /= 2;
        y1 /= 2;
        ++level;
    }
    const Level& l = levels_[level];
    // One cell whose depth is not nearer than the box is enough to show it. Equality counts as
    // visible, so a flat occluder facing the camera does not hide its own box.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (l.depth[static_cast<size_t>(y * l.width + x)] >= nearest) return true;
    return false;
}

}  // namespace engine::gl
