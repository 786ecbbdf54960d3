#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "building/MathUtils.h"
#include "building/MeshHolder.h"
#include "building/ProceduralRoom.h"
#include "core/RCLogger.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/PolygonClipper.h"
#include "engine/geometry/PolygonTessellator.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane::Designer {

using engine::MeshDraft;
using engine::Path2;
using engine::Paths2;
using engine::Vector2;
using engine::Vector3;
using Maths::MathUtils;
using Maths::PlanType;

namespace {
struct HoleRect {
    float left, right, bottom, top;
};

// Working arrays of the wall faces, kept from one wall to the next so that the walls of a
// storey do not allocate them again and again. Main thread only, like every build.
struct FaceScratch {
    std::vector<float> xs, ys;
    std::vector<HoleRect> cut;
    std::vector<int> index;
    std::vector<HoleRect> holes;  // the wall's own, as given
    Path2 hole = Path2(4);
};

FaceScratch& Scratch() {
    static FaceScratch scratch;
    return scratch;
}

// The two triangles of a cell with corners a, b, c, d in the grid's order, facing +z or -z.
// Written in place: an insert of a list goes through a general copy, slow for six indices.
void AddCell(std::vector<int>& triangles, bool frontPlusZ, int a, int b, int c, int d) {
    const size_t at = triangles.size();
    triangles.resize(at + 6);
    int* t = triangles.data() + at;
    if (frontPlusZ) {
        t[0] = a, t[1] = b, t[2] = c, t[3] = a, t[4] = c, t[5] = d;
    } else {
        t[0] = a, t[1] = c, t[2] = b, t[3] = a, t[4] = d, t[5] = c;
    }
}

// Holes in a wall are axis-aligned rectangles, so the face is the wall rectangle cut along every
// hole edge into a grid whose uncovered cells are filled: exact, watertight (cells share their
// corners) and far cheaper than a general clip and tessellation. Overlapping holes merge. False,
// with nothing added, when the general path must serve (non-positive or non-finite sizes, many
// holes).
bool AddGridFace(MeshDraft& draft, float len, float height, std::span<const HoleRect> holes,
                 const Vector3& normal) {
    constexpr size_t kMaxHoles = 16;
    if (!(len > 0.0f) || !(height > 0.0f) || !std::isfinite(len) || !std::isfinite(height) ||
        holes.size() > kMaxHoles)
        return false;
    const bool frontPlusZ = normal.z > 0.0f;
    if (holes.empty()) {
        // Most walls have no hole: the grid is the one cell, corners in the grid's order.
        const int a = draft.vertexCount();
        for (const Vector3& p : {Vector3(0.0f, 0.0f, 0.0f), Vector3(len, 0.0f, 0.0f),
                                 Vector3(len, height, 0.0f), Vector3(0.0f, height, 0.0f)}) {
            draft.vertices.push_back(p);
            draft.normals.push_back(normal);
            draft.uv.emplace_back(0.0f);
            draft.colors.push_back(engine::Color::white());
        }
        AddCell(draft.triangles, frontPlusZ, a, a + 1, a + 2, a + 3);
        return true;
    }
    FaceScratch& s = Scratch();
    std::vector<float>& xs = s.xs;
    std::vector<float>& ys = s.ys;
    std::vector<HoleRect>& cut = s.cut;
    xs.assign({0.0f, len});
    ys.assign({0.0f, height});
    cut.clear();
    for (const HoleRect& h : holes) {
        if (!std::isfinite(h.left) || !std::isfinite(h.right) || !std::isfinite(h.bottom) ||
            !std::isfinite(h.top))
            return false;
        HoleRect r{std::min(h.left, h.right), std::max(h.left, h.right),
                   std::clamp(std::min(h.bottom, h.top), 0.0f, height),
                   std::clamp(std::max(h.bottom, h.top), 0.0f, height)};
        if (!(r.right > r.left) || !(r.top > r.bottom)) continue;
        cut.push_back(r);
        xs.insert(xs.end(), {r.left, r.right});
        ys.insert(ys.end(), {r.bottom, r.top});
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    const size_t nx = xs.size(), ny = ys.size();
    std::vector<int>& index = s.index;
    index.assign(nx * ny, -1);
    draft.Reserve(static_cast<int>(nx * ny), static_cast<int>(6 * (nx - 1) * (ny - 1)));
    auto corner = [&](size_t i, size_t j) {
        int& k = index[j * nx + i];
        if (k < 0) {
            k = draft.vertexCount();
            draft.vertices.emplace_back(xs[i], ys[j], 0.0f);
            draft.normals.push_back(normal);
            draft.uv.emplace_back(0.0f);
            draft.colors.push_back(engine::Color::white());
        }
        return k;
    };
    for (size_t j = 0; j + 1 < ny; ++j) {
        const float cy = 0.5f * (ys[j] + ys[j + 1]);
        for (size_t i = 0; i + 1 < nx; ++i) {
            const float cx = 0.5f * (xs[i] + xs[i + 1]);
            const bool covered = std::any_of(cut.begin(), cut.end(), [&](const HoleRect& r) {
                return cx > r.left && cx < r.right && cy > r.bottom && cy < r.top;
            });
            if (covered) continue;
            const int a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1),
                      d = corner(i, j + 1);
            AddCell(draft.triangles, frontPlusZ, a, b, c, d);
        }
    }
    return true;
}

// What MathUtils::IsListClockwise says of a hole outline, without its trigonometry in the usual
// case: a rectangle wider and higher than 1e-5, whose centre lies strictly inside it, listed in
// either of the two orders the walls use, turns clockwise on three of its four edges.
bool HoleIsClockwise(const HoleRect& r, const Path2& hole) {
    const float cx = (r.left + r.right) * 0.5f, cy = (r.bottom + r.top) * 0.5f;
    const float w = r.right - r.left, h = r.top - r.bottom;
    if (cx > r.left && cx < r.right && cy > r.bottom && cy < r.top && !(w * w < 1e-10f) &&
        !(h * h < 1e-10f))
        return true;
    return MathUtils::IsListClockwise(hole);
}
}  // namespace

MeshDraft ProceduralRoom::CreateWallWithOpening(const Vector3& p0, const Vector3& p1, float height,
                                                std::span<const GenericOpening> openings,
                                                bool inward, float thickness, float doorsHeight) {
    MeshDraft draft("WallFull");
    AppendWallWithOpening(draft, p0, p1, height, openings, inward, thickness, doorsHeight);
    return draft;
}

// Reveals and the face grid of the holes, so that the arrays grow once.
std::pair<int, int> ProceduralRoom::WallDraftSize(size_t openings) {
    const int n = static_cast<int>(std::min<size_t>(openings, 16));
    return {16 * n + (2 * n + 2) * (2 * n + 2), 24 * n + 6 * (2 * n + 1) * (2 * n + 1)};
}

void ProceduralRoom::AppendWallWithOpening(MeshDraft& draft, const Vector3& p0, const Vector3& p1,
                                           float height, std::span<const GenericOpening> openings,
                                           bool inward, float thickness, float doorsHeight) {
    const float len = engine::Distance(p1, p0);
    const size_t first = draft.vertices.size();
    const auto [vertices, indices] = WallDraftSize(openings.size());
    draft.Reserve(vertices, indices);
    const Vector3 revealNormal = inward ? Vector3(0, 0, -1) : Vector3(0, 0, 1);
    const Vector3 faceNormal = -revealNormal;

    FaceScratch& scratch = Scratch();
    std::vector<HoleRect>& holes = scratch.holes;
    holes.clear();
    Path2& hole = scratch.hole;
    for (const GenericOpening& o : openings) {
        const float half = o.width * 0.5f;
        HoleRect r;
        r.left = engine::Mathf::Clamp(o.xPos - half, 0.0f, len);
        r.right = engine::Mathf::Clamp(o.xPos + half, 0.0f, len);
        if (o.type == OpeningType::Door) {
            // Just below the floor, so that the cut opens the wall's bottom edge.
            r.bottom = -0.001f;
            r.top = doorsHeight;
            hole[0] = {r.left, r.bottom};
            hole[1] = {r.left, r.top};
            hole[2] = {r.right, r.top};
            hole[3] = {r.right, r.bottom};
        } else {
            const float centre = height * 0.5f + o.yPos;
            const float halfH = o.height * 0.5f;
            r.bottom = engine::Mathf::Clamp(centre - halfH, 0.0f, height);
            r.top = engine::Mathf::Clamp(centre + halfH, 0.0f, height);
            hole[0] = {r.left, r.top};
            hole[1] = {r.right, r.top};
            hole[2] = {r.right, r.bottom};
            hole[3] = {r.left, r.bottom};
        }
        holes.push_back(r);
        MathUtils::AppendExtrusion(draft, hole, HoleIsClockwise(r, hole), revealNormal, thickness,
                                   inward);
    }

    if (!AddGridFace(draft, len, height, holes, faceNormal)) {
        const Path2 outline{{0, 0}, {0, height}, {len, height}, {len, 0}};
        engine::PolygonClipper clipper;
        clipper.AddPath(outline, engine::PathRole::Subject);
        for (const HoleRect& r : holes)
            clipper.AddPath(
                Path2{{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}},
                engine::PathRole::Clip);
        // Non-zero, not even-odd: where two holes overlap the wall must stay open.
        Paths2 rest;
        if (clipper.Execute(engine::ClipOperation::Difference, rest, engine::FillRule::NonZero) &&
            !rest.empty()) {
            engine::PolygonTessellator tess;
            tess.AddContours(rest);
            draft.Add(tess.Tessellate(engine::WindingRule::Odd, faceNormal, true));
        }
    }

    // The texture repeats once per wall height both ways: (x, y) / height, as GenerateUVs with
    // auto tiling gives; then the wall is turned along p0 -> p1 and moved to p0, in one pass.
    const glm::mat3 along = glm::mat3_cast(AlongX(p1 - p0));
    Vector3* v = draft.vertices.data() + first;
    Vector3* normal = draft.normals.data() + first;
    Vector2* uv = draft.uv.data() + first;
    const size_t count = draft.vertices.size() - first;
    // A level wall turns about the vertical only, with exact zeros off that plane: the turn is
    // then plane maths on x and z, the same sums without their zero terms.
    if (along[0][1] == 0.0f && along[1][0] == 0.0f && along[1][2] == 0.0f && along[2][1] == 0.0f &&
        along[1][1] == 1.0f) {
        const float xx = along[0][0], xz = along[0][2], zx = along[2][0], zz = along[2][2];
        for (size_t i = 0; i < count; ++i) {
            const Vector3 p = v[i], n = normal[i];
            uv[i] = Vector2(p.x / height, p.y / height);
            v[i] = Vector3(xx * p.x + zx * p.z + p0.x, p.y + p0.y, xz * p.x + zz * p.z + p0.z);
            normal[i] = Vector3(xx * n.x + zx * n.z, n.y, xz * n.x + zz * n.z);
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            uv[i] = Vector2(v[i].x / height, v[i].y / height);
            v[i] = along * v[i] + p0;
            normal[i] = along * normal[i];
        }
    }
}

MeshDraft ProceduralRoom::CreateWall(const Vector3& p0, const Vector3& p1, float height,
                                     bool inward) {
    const float len = engine::Distance(p1, p0);
    MeshDraft draft("WallFull");
    Vector3 c[4] = {{0, 0, 0}, {0, height, 0}, {len, height, 0}, {len, 0, 0}};
    Vector2 t[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (!inward) {
        std::swap(c[0], c[3]);
        std::swap(c[1], c[2]);
        std::swap(t[0], t[3]);
        std::swap(t[1], t[2]);
    }
    draft.AddQuad(c[0], c[1], c[2], c[3], t[0], t[1], t[2], t[3]);
    draft.Rotate(AlongX(p1 - p0)).Move(p0);
    return draft;
}

}  // namespace Corvane::Designer
