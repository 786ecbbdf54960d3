/*
 * Builds a ribbon mesh from a polyline. BuildMesh first turns the positions into clean world
 * points, then measures the distance along them, which drives width, colour and texture u. It
 * derives a tangent, facing and side direction per segment, emits a quad for each, and adds fans
 * for round joins and caps. Points come first because the later steps divide by lengths and index
 * segments by point. The mesh goes into the caller's object, which is cleared at the start and
 * stays empty when fewer than two distinct points remain.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Appends to the mesh it refers to. Vertex returns the new index, which Triangle needs, so corners
// must be added before their triangles.
struct RibbonBuilder {
    Mesh& m;

    int Vertex(const Vector3& p, const Vector2& uv, const Color& c, const Vector3& n) {
        m.vertices.push_back(p);
        m.uv.push_back(uv);
        m.colors.push_back(c);
        m.normals.push_back(n);
        return static_cast<int>(m.vertices.size()) - 1;
    }
    // Keeps every triangle's front towards `facing`, whatever order the corners came in.
    void Triangle(int a, int b, int c, const Vector3& facing) {
        const Vector3& pa = m.vertices[static_cast<size_t>(a)];
        const Vector3 n =
            Cross(m.vertices[static_cast<size_t>(b)] - pa, m.vertices[static_cast<size_t>(c)] - pa);
        if (Dot(n, facing) < 0.0f) std::swap(b, c);
        m.triangles.insert(m.triangles.end(), {a, b, c});
    }
};

Vector3 RotateAbout(const Vector3& v, const Vector3& axis, float radians) {
    return glm::angleAxis(radians, axis) * v;
}

}  // namespace

void LineRenderer::BuildMesh(Mesh& out, const Vector3& viewPosition) const {
    out.Clear();
    const Transform* t = transform();
    std::vector<Vector3> pts;
    pts.reserve(positions.size());
    for (const Vector3& p : positions) {
        Vector3 w = useWorldSpace ? p : t->TransformPoint(p);
        if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) continue;
        // A repeated point would make a segment of no length, with no tangent to build a side
        // from.
        if (pts.empty() || SqrMagnitude(w - pts.back()) > 1e-12f) pts.push_back(w);
    }
    bool closed = loop && pts.size() >= 3;
    // A loop whose last point repeats the first already closes itself: A B C A becomes A B C. A B
    // A shrinks to two points and is drawn as an open line, hence the second check of the count.
    if (closed && SqrMagnitude(pts.front() - pts.back()) <= 1e-12f) pts.pop_back();
    if (pts.size() < 2) return;
    closed = closed && pts.size() >= 3;

    const size_t n = pts.size();
    const size_t segCount = closed ? n : n - 1;
    const Vector3 up = Normalized(t->up());
    auto faceAt = [&](const Vector3& p) {
        if (alignment == LineAlignment::Up) return up;
        Vector3 f = Normalized(viewPosition - p);
        return SqrMagnitude(f) > 0.0f ? f : up;
    };

    // Distance along the line at every point (and at the closing end when looped).
    std::vector<float> dist(n + 1, 0.0f);
    // A closed unit square gives 0, 1, 2, 3, 4, the last entry being the way back to the start. On
    // an open line the extra entry adds nothing.
    for (size_t i = 1; i <= n; ++i)
        dist[i] = dist[i - 1] + (i < n || closed ? Distance(pts[i % n], pts[i - 1]) : 0.0f);
    // The floor keeps the divisions by total finite.
    const float total = std::max(closed ? dist[n] : dist[n - 1], 1e-6f);
    auto uAt = [&](float d) { return textureMode == LineTextureMode::Tile ? d : d / total; };
    auto widthAt = [&](float d) {
        // Half the width, because the ribbon is offset by this much to both sides of the line.
        return Mathf::LerpUnclamped(startWidth, endWidth, d / total) * widthMultiplier * 0.5f;
    };
    auto colorAt = [&](float d) { return LerpColor(startColor, endColor, d / total); };

    std::vector<Vector3> tangent(segCount), side(segCount), face(segCount);
    for (size_t k = 0; k < segCount; ++k) {
        const Vector3& a = pts[k];
        const Vector3& b = pts[(k + 1) % n];
        tangent[k] = Normalized(b - a);
        face[k] = faceAt((a + b) * 0.5f);
        side[k] = Normalized(Cross(face[k], tangent[k]));
        // A segment pointing straight at the viewer has no side of its own, so the up axis
        // supplies one.
        if (SqrMagnitude(side[k]) == 0.0f) side[k] = Normalized(Cross(up, tangent[k]));
    }

    RibbonBuilder rb{out};
    const bool round = numCornerVertices > 0;
    // Offset of the ribbon edge at point i for segment k: a miter shared by both segments for
    // sharp joins, the segment's own side for round ones (the gap is filled by a fan).
    auto offsetAt = [&](size_t i, size_t k) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i < n - 1;
        if (round || !hasPrev || !hasNext) return side[k];
        // Segment i starts at point i and the one before ends there; at point 0 of a loop the wrap
        // gives the last segment.
        const size_t prev = (i + segCount - 1) % segCount;
        const size_t next = i % segCount;
        Vector3 miter = Normalized(side[prev] + side[next]);
        if (SqrMagnitude(miter) == 0.0f) return side[k];
        // Dividing by the cosine keeps the ribbon's width constant through the bend: a right angle
        // gives 0.707, so the miter is 1.414 half widths long. The floor of 0.3 limits the spike
        // at sharp turns to about 3.3.
        const float c = std::max(Dot(miter, side[next]), 0.3f);
        return miter / c;
    };

    for (size_t k = 0; k < segCount; ++k) {
        const size_t i0 = k, i1 = (k + 1) % n;
        // The end distance comes from k + 1, not from the wrapped point index, so a loop's closing
        // segment runs on to the full length instead of jumping back to 0.
        const float d0 = dist[k], d1 = dist[k + 1];
        const Vector3 o0 = offsetAt(i0, k) * widthAt(d0);
        const Vector3 o1 = offsetAt(i1, k) * widthAt(d1);
        // Segments do not share vertices, since the facing, and at round joins the offset, differs
        // between neighbours.
        const int a = rb.Vertex(pts[i0] + o0, {uAt(d0), 1.0f}, colorAt(d0), face[k]);
        const int b = rb.Vertex(pts[i0] - o0, {uAt(d0), 0.0f}, colorAt(d0), face[k]);
        const int c = rb.Vertex(pts[i1] - o1, {uAt(d1), 0.0f}, colorAt(d1), face[k]);
        const int d = rb.Vertex(pts[i1] + o1, {uAt(d1), 1.0f}, colorAt(d1), face[k]);
        rb.Triangle(a, b, c, face[k]);
        rb.Triangle(a, c, d, face[k]);
    }

    // Fan of `steps` wedges around `center` from direction `from` turning by `angle` about `axis`.
    auto fan = [&](const Vector3& center, const Vector3& from, const Vector3& sideDir,
                   const Vector3& axis, float angle, int steps, float d) {
        const float r = widthAt(d);
        const Color col = colorAt(d);
        const int c = rb.Vertex(center, {uAt(d), 0.5f}, col, axis);
        int prev = -1;
        for (int j = 0; j <= steps; ++j) {
            const Vector3 dir =
                RotateAbout(from, axis, angle * static_cast<float>(j) / static_cast<float>(steps));
            // Maps the rim onto the ribbon's v: along sideDir the dot is 1 and v is 1, opposite it
            // v is 0, and the centre has 0.5.
            const int v =
                rb.Vertex(center + dir * r, {uAt(d), 0.5f + 0.5f * Dot(dir, sideDir)}, col, axis);
            if (prev >= 0) rb.Triangle(c, prev, v, axis);
            prev = v;
        }
    };

    if (round) {
        for (size_t i = 0; i < n; ++i) {
            if (!closed && (i == 0 || i == n - 1)) continue;
            const size_t prev = (i + segCount - 1) % segCount, next = i % segCount;
            const Vector3 axis = face[next];
            // Signed turn from the previous side to the next about the facing axis; atan2 keeps
            // the direction that a plain arccosine would lose.
            const float angle =
                std::atan2(Dot(Cross(side[prev], side[next]), axis), Dot(side[prev], side[next]));
            if (std::fabs(angle) < 1e-3f) continue;
            const float d = i == 0 ? 0.0f : dist[i];
            // Which edge gapes depends on the direction of the turn, so both get a fan; the one on
            // the inner edge overlaps the quads.
            fan(pts[i], side[prev], side[next], axis, angle, numCornerVertices, d);
            fan(pts[i], -side[prev], side[next], axis, angle, numCornerVertices, d);
        }
    }
    if (numCapVertices > 0 && !closed) {
        // Half discs that bulge backwards at the start and forwards at the end.
        auto cap = [&](size_t i, size_t k, const Vector3& outward, float d) {
            const Vector3 axis = face[k];
            // A quarter turn of the side points along the line, forwards or backwards. Its sign
            // against `outward` picks the half turn that bulges away from the line.
            const Vector3 quarter = RotateAbout(side[k], axis, Mathf::PI * 0.5f);
            const float sign = Dot(quarter, outward) >= 0.0f ? 1.0f : -1.0f;
            // One more wedge than cap vertices: with 1 there are two wedges and a single rim point
            // between the ribbon's corners.
            fan(pts[i], side[k], side[k], axis, sign * Mathf::PI, numCapVertices + 1, d);
        };
        cap(0, 0, -tangent[0], 0.0f);
        cap(n - 1, segCount - 1, tangent[segCount - 1], dist[n - 1]);
    }
    out.RecalculateBounds();
    out.ChooseIndexFormat();
}

Bounds LineRenderer::bounds() const {
    const Transform* t = transform();
    if (positions.empty()) return Bounds(t->position(), Vector3(0.0f));
    // Starts from the first position rather than an empty box at the origin, which would pull the
    // origin into the bounds.
    Bounds b(useWorldSpace ? positions.front() : t->TransformPoint(positions.front()),
             Vector3(0.0f));
    for (const Vector3& p : positions) b.Encapsulate(useWorldSpace ? p : t->TransformPoint(p));
    // Absolute values keep a negative width or multiplier from shrinking the box.
    b.Expand(std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier));
    return b;
}

}  // namespace engine
