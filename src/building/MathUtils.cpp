/*
 * Geometry helpers for outlines and meshes: conversion between plan and space, winding, extrusion
 * into quads, texture coordinates, and distance, containment and crossing tests. No function keeps
 * state between calls; AppendExtrusion grows a draft that the caller owns. Winding is the shared
 * foundation: IsListClockwise votes over the edges around the centre from GetCenterPosition, and
 * extrusion uses the verdict to walk an outline clockwise, so faces point the same way whichever
 * way the corners were drawn.
 */
#include "building/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::Maths {

using engine::MeshDraft;
using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 To2(const Vector3& p, PlanType plan) {
    switch (plan) {
        case PlanType::XY:
            return {p.x, p.y};
        case PlanType::XZ:
            return {p.x, p.z};
        case PlanType::YZ:
            return {p.y, p.z};
    }
    // Any other value is read as XY.
    return {p.x, p.y};
}

// The axis missing from the plan becomes 0, so a trip through 2D and back loses that coordinate.
Vector3 To3(const Vector2& p, PlanType plan) {
    switch (plan) {
        case PlanType::XY:
            return {p.x, p.y, 0.0f};
        case PlanType::XZ:
            return {p.x, 0.0f, p.y};
        case PlanType::YZ:
            return {0.0f, p.x, p.y};
    }
    return {p.x, p.y, 0.0f};
}

// Vote of IsClockwise over all edges, with the point read through `get`.
template <class Get>
bool Vote(size_t n, const Vector2& centre, Get get) {
    size_t count = 0;
    for (size_t i = 0; i < n; ++i)
        if (MathUtils::IsClockwise(get(i), get((i + 1) % n), centre)) ++count;
    // A strict majority is needed because the edge where the angle wraps around votes the other
    // way. A clockwise square gets 3 of 4 votes and its reverse gets 1 of 4; a tie reads as not
    // clockwise.
    return static_cast<double>(count) > static_cast<double>(n) * 0.5;
}

// Unit vector, or zero when the length is at most 1e-5.
Vector3 Unit(const Vector3& v) {
    return engine::Normalized(v);
}
}  // namespace

Vector2 MathUtils::ConvertVector3To2(const Vector3& p, PlanType plan) {
    return To2(p, plan);
}

MathUtils::List2 MathUtils::ConvertVector3To2(std::span<const Vector3> points, PlanType plan) {
    List2 out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(To2(p, plan));
    return out;
}

Vector3 MathUtils::ConvertVector2To3(const Vector2& p, PlanType plan) {
    return To3(p, plan);
}

MathUtils::List3 MathUtils::ConvertVector2To3(std::span<const Vector2> points, PlanType plan) {
    List3 out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(To3(p, plan));
    return out;
}

// Compares the angles of the two points around the origin. With x as the first argument of atan2,
// angles start at the +y axis and grow towards +x, so a growing angle is a clockwise step with y
// up.
bool MathUtils::IsClockwise(const Vector2& first, const Vector2& second, const Vector2& origin) {
    // Points less than 1e-5 apart give no vote for clockwise, so a repeated corner cannot tip the
    // result by rounding noise.
    if (engine::SqrMagnitude(first - second) < 1e-10f) return false;
    const float angleA = std::atan2(first.x - origin.x, first.y - origin.y);
    const float angleB = std::atan2(second.x - origin.x, second.y - origin.y);
    if (angleA < angleB) return true;
    if (angleA > angleB) return false;
    // At equal angles the step counts as clockwise when it leads away from the origin.
    return engine::SqrMagnitude(first - origin) < engine::SqrMagnitude(second - origin);
}

// An empty list has no votes and reads as not clockwise.
bool MathUtils::IsListClockwise(std::span<const Vector2> points) {
    const Vector2 centre = GetCenterPosition(points);
    return Vote(points.size(), centre, [&](size_t i) { return points[i]; });
}

bool MathUtils::IsListClockwise(std::span<const Vector3> points, PlanType plan) {
    const Vector2 centre = points.empty() ? Vector2(0.0f) : To2(GetCenterPosition(points), plan);
    return Vote(points.size(), centre, [&](size_t i) { return To2(points[i], plan); });
}

// A failed vote reverses the whole list, so the first corner changes too: A, B, C, D becomes D, C,
// B, A. Indices held into the old order no longer fit.
MathUtils::List2 MathUtils::GetClockwise(const List2& points) {
    if (IsListClockwise(points)) return points;
    return List2(points.rbegin(), points.rend());
}

// Reverses in place and passes the caller's storage on, so the argument is left moved-from.
MathUtils::List2 MathUtils::GetClockwise(List2&& points) {
    if (!IsListClockwise(points)) std::reverse(points.begin(), points.end());
    return std::move(points);
}

MathUtils::List3 MathUtils::GetClockwise(const List3& points, PlanType plan) {
    if (IsListClockwise(points, plan)) return points;
    return List3(points.rbegin(), points.rend());
}

MathUtils::List3 MathUtils::GetClockwise(List3&& points, PlanType plan) {
    if (!IsListClockwise(points, plan)) std::reverse(points.begin(), points.end());
    return std::move(points);
}

// The middle of the bounding box, not the average of the points, so corners crowded on one side do
// not pull it over. In 2D, (0, 0), (4, 0) and (4, 2) give (2, 1). An empty list gives the zero
// vector.
Vector3 MathUtils::GetCenterPosition(std::span<const Vector3> points) {
    if (points.empty()) return Vector3(0.0f);
    Vector3 mn = points[0], mx = points[0];
    for (const auto& p : points.subspan(1)) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return (mn + mx) * 0.5f;
}

Vector2 MathUtils::GetCenterPosition(std::span<const Vector2> points) {
    if (points.empty()) return Vector2(0.0f);
    Vector2 mn = points[0], mx = points[0];
    for (const auto& p : points.subspan(1)) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return (mn + mx) * 0.5f;
}

MeshDraft MathUtils::Extrude(std::span<const Vector2> points, const Vector3& extrusionNormal,
                             float extrusionSize, bool flipFaces) {
    MeshDraft draft("Borders");
    if (points.size() < 2) return draft;
    AppendExtrusion(draft, points, IsListClockwise(points), extrusionNormal, extrusionSize,
                    flipFaces);
    return draft;
}

// The caller supplies the winding, which must match the points: a wrong flag turns the faces the
// other way. The outline is treated as closed, so n points give n quads, and what the draft
// already holds is kept.
void MathUtils::AppendExtrusion(MeshDraft& draft, std::span<const Vector2> points, bool clockwise,
                                const Vector3& extrusionNormal, float extrusionSize,
                                bool flipFaces) {
    const size_t n = points.size();
    if (n < 2) return;
    // The normal is used as given, so the depth equals extrusionSize only when it has unit length.
    const Vector3 offset = extrusionNormal * extrusionSize;
    // The quads AddQuad would append, flipped as FlipFaces would flip them, written in one pass
    // into arrays sized once: every wall hole makes four of them.
    const size_t v0 = draft.vertices.size(), t0 = draft.triangles.size();
    // Each edge gets four vertices of its own, so neighbouring quads can carry different flat
    // normals.
    draft.vertices.resize(v0 + 4 * n);
    draft.normals.resize(v0 + 4 * n);
    draft.uv.resize(v0 + 4 * n);
    draft.colors.resize(v0 + 4 * n);
    draft.triangles.resize(t0 + 6 * n);
    // The pointers are taken after the resizes, because growing an array can move its storage.
    Vector3* v = draft.vertices.data() + v0;
    Vector3* normal = draft.normals.data() + v0;
    Vector2* uv = draft.uv.data() + v0;
    engine::Color* color = draft.colors.data() + v0;
    int* t = draft.triangles.data() + t0;
    for (size_t k = 0; k < n; ++k, v += 4, normal += 4, uv += 4, color += 4, t += 6) {
        // Walk the contour in clockwise order without copying it.
        const size_t i = clockwise ? k : n - 1 - k;
        // For four points in anticlockwise order the pairs i, j run 3-2, 2-1, 1-0 and 0-3. The
        // additional n keeps the unsigned value from dropping below zero at the last k.
        const size_t j = clockwise ? (k + 1) % n : (2 * n - 2 - k) % n;
        const Vector3 a(points[i].x, points[i].y, 0.0f);
        const Vector3 b(points[j].x, points[j].y, 0.0f);
        const Vector3 c = b + offset;
        v[0] = a;
        v[1] = b;
        v[2] = c;
        v[3] = a + offset;
        const Vector3 face = engine::ComputeTriangleNormal(a, b, c);
        const Vector3 shown = flipFaces ? -face : face;
        for (int c = 0; c < 4; ++c) {
            normal[c] = shown;
            uv[c] = Vector2(0.0f);
            color[c] = engine::Color::white();
        }
        // Triangle indices count from the start of the whole draft: with 8 vertices already
        // present, the second quad starts at 12.
        const int base = static_cast<int>(v0 + 4 * k);
        // Swapping two indices of a triangle reverses its winding. The normal above is negated
        // under the same flag, and the two must change together or lighting and visible side
        // disagree.
        if (flipFaces) {
            t[0] = base + 1, t[1] = base, t[2] = base + 2;
            t[3] = base + 2, t[4] = base, t[5] = base + 3;
        } else {
            t[0] = base, t[1] = base + 1, t[2] = base + 2;
            t[3] = base, t[4] = base + 2, t[5] = base + 3;
        }
    }
}

// The plan decides only the winding; the quads keep the full 3D points, including the coordinate
// outside the plan. Two points give two quads on the same spot, facing opposite ways.
MeshDraft MathUtils::Extrude(std::span<const Vector3> points, PlanType plan,
                             const Vector3& extrusionNormal, float extrusionSize, bool flipFaces) {
    MeshDraft draft("Borders");
    const size_t n = points.size();
    if (n < 2) return draft;
    const bool clockwise = IsListClockwise(points, plan);
    const Vector3 offset = extrusionNormal * extrusionSize;
    draft.Reserve(static_cast<int>(n * 4), static_cast<int>(n * 6));
    for (size_t k = 0; k < n; ++k) {
        const size_t i = clockwise ? k : n - 1 - k;
        const size_t j = clockwise ? (k + 1) % n : (2 * n - 2 - k) % n;
        draft.AddQuad(points[i], points[j], points[j] + offset, points[i] + offset);
    }
    if (flipFaces) draft.FlipFaces();
    return draft;
}

MathUtils::List2 MathUtils::GenerateUVs(std::span<const Vector3> vertices, float xMax, float yMax,
                                        PlanType plan, bool autoTiling) {
    // Auto tiling divides both axes by yMax, which keeps the texture's proportions. On a 6 by 3
    // wall u then runs to 2, against 1 without it. The divisors in use must not be zero.
    const float uDivisor = autoTiling ? yMax : xMax;
    List2 out;
    out.reserve(vertices.size());
    for (const auto& v : vertices) {
        switch (plan) {
            case PlanType::XY:
                out.emplace_back(v.x / uDivisor, v.y / yMax);
                break;
            case PlanType::XZ:
                out.emplace_back(v.x / uDivisor, v.z / yMax);
                break;
            case PlanType::YZ:
                // Unlike To2, this takes z as the horizontal axis, so height runs along v.
                out.emplace_back(v.z / uDivisor, v.y / yMax);
                break;
        }
    }
    return out;
}

MathUtils::List2 MathUtils::GenerateUVs2(std::span<const Vector3> vertices,
                                         std::span<const Vector3> normals, float tiling,
                                         float eaveHeight) {
    List2 out;
    out.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& V = vertices[i];
        // A vertex without a normal gets a zero one and so falls into the horizontal case below.
        const Vector3 N = i < normals.size() ? normals[i] : Vector3(0.0f);
        const float h = std::sqrt(N.x * N.x + N.z * N.z);
        // Written as a negation so that a NaN length also lands here.
        if (!(h > 1e-5f)) {
            // A horizontal face has no slope direction: its tangent is zero, so u is 0, and v is
            // taken as 0 where the formula would divide by zero.
            out.emplace_back(0.0f, 0.0f);
            continue;
        }
        // T is the horizontal direction across the slope, and B, the cross product of T and N,
        // points up the slope. Texture rows therefore follow the eaves whichever way the roof
        // faces.
        const Vector3 T(-N.z / h, 0.0f, N.x / h);
        const Vector3 B(N.z * T.y - N.y * T.z, N.x * T.z - N.z * T.x, N.y * T.x - N.x * T.y);
        if (B.y == 0.0f) {
            out.emplace_back(glm::dot(V, T) / tiling, 0.0f);
            continue;
        }
        // P is where the slope line through V meets the eave height, so v is the distance up the
        // slope from the eaves, divided by the tiling. With N (0, 0.8, 0.6), a vertex 1.5 above
        // the eaves and tiling 2, that is 1.5 / 0.6 / 2 = 1.25.
        const Vector3 P = V + B * ((eaveHeight - V.y) / B.y);
        out.emplace_back(glm::dot(V, T) / tiling, (glm::dot(V, B) - glm::dot(B, P)) / tiling);
    }
    return out;
}

Vector3 MathUtils::ProjectPointLine(const Vector3& point, const Vector3& lineStart,
                                    const Vector3& lineEnd) {
    const Vector3 d = lineEnd - lineStart;
    const float len = engine::Magnitude(d);
    // A segment too short to normalise keeps its raw difference; t is limited to len below, so the
    // result stays next to lineStart.
    const Vector3 dir = len > 1e-6f ? d / len : d;
    float t = glm::dot(point - lineStart, dir);
    // Written out so that NaN input gives lineStart instead of tripping std::clamp.
    if (!(t > 0.0f)) t = 0.0f;
    // The foot stays on the segment: for (0, 0, 0) to (4, 0, 0) and the point (6, 3, 0), t drops
    // from 6 to 4 and the end point is returned.
    if (t > len) t = len;
    return lineStart + dir * t;
}

float MathUtils::DistancePointLine(const Vector3& point, const Vector3& lineStart,
                                   const Vector3& lineEnd, float& angle) {
    const Vector3 p = ProjectPointLine(point, lineStart, lineEnd);
    // This is an absolute dot product, not a number of degrees. It is about 0 when the foot lies
    // within the segment and grows once the foot is held at an end: the segment (0, 0, 0) to (4,
    // 0, 0) and the point (6, 3, 0) give 8.
    angle = std::fabs(glm::dot(lineStart - lineEnd, p - point));
    return engine::Magnitude(p - point);
}

float MathUtils::DistancePointLine(const Vector3& point, const Vector3& lineStart,
                                   const Vector3& lineEnd) {
    float angle = 0.0f;
    return DistancePointLine(point, lineStart, lineEnd, angle);
}

Vector2 MathUtils::ProjectPointPolygon(const Vector2& point, std::span<const Vector2> polygon) {
    const size_t n = polygon.size();
    // Too few corners give the origin, not the input point, so callers have to check the count if
    // the difference matters.
    if (n < 3) return Vector2(0.0f);
    const Vector3 p(point.x, point.y, 0.0f);
    float best = std::numeric_limits<float>::max();
    Vector3 kept(0.0f);
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % n];
        const Vector3 q = ProjectPointLine(p, Vector3(a.x, a.y, 0.0f), Vector3(b.x, b.y, 0.0f));
        const float d = engine::Distance(q, p);
        // The strict comparison keeps the first of several equally near edges. A point inside the
        // polygon is moved to the border as well.
        if (d < best) {
            best = d;
            kept = q;
        }
    }
    return {kept.x, kept.y};
}

// Counts the edges crossed on the way left from the point; an odd number means inside. In a square
// from (0, 0) to (4, 4), the point (1, 2) meets one edge, while (5, 2) meets two and is outside.
bool MathUtils::IsInPolygon(const Vector2& point, std::span<const Vector2> polygon) {
    if (polygon.empty()) return false;
    Vector2 prev = polygon.back();
    bool inside = false;
    for (const Vector2& cur : polygon) {
        if (cur == point) return true;
        if (prev.x <= point.x && point.x <= cur.x && point.y == prev.y && point.y == cur.y)
            return true;
        // An end exactly at the point's height counts as above it. A corner the outline passes
        // through is therefore crossed once, not twice. Horizontal edges never match, so the
        // division below has a non-zero divisor.
        if ((prev.y >= point.y && cur.y < point.y) || (prev.y < point.y && cur.y >= point.y)) {
            const float x = cur.x + (prev.x - cur.x) * ((point.y - cur.y) / (prev.y - cur.y));
            if (x <= point.x) inside = !inside;
        }
        prev = cur;
    }
    return inside;
}

// Tests whether the point is on the line through a and b. Both signs are accepted, so a point past
// an end passes too: with a at 0 and b at 4 on one axis, 6 gives 1 and -1. A point equal to a or b
// yields a zero vector and fails.
bool MathUtils::IsBetweenAB(const Vector3& a, const Vector3& b, const Vector3& testPoint) {
    const float d1 = glm::dot(Unit(b - a), Unit(testPoint - b));
    if (d1 != 1.0f && d1 != -1.0f) return false;
    const float d2 = glm::dot(Unit(a - b), Unit(testPoint - a));
    return d2 == 1.0f || d2 == -1.0f;
}

bool MathUtils::PointsAreInLine(std::span<const Vector3> points) {
    const size_t count = points.size();
    // Fewer than three points cannot span an area and count as being in line.
    if (count < 3) return true;
    for (size_t i = 1; i + 1 < count; ++i)
        if (!IsBetweenAB(points[0], points[count - 1], points[i])) return false;
    return true;
}

namespace {
// Sign of the turn a -> b -> c, in double so that plan-sized coordinates compare exactly enough.
int Turn(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c) {
    // The cross product of b - a and c - a: positive for an anticlockwise turn with y up, zero
    // when the three points are in line.
    const double v =
        (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// Only a box test, so it is meaningful once Turn has returned 0 for the same three points.
bool OnSegment(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c,
                  const engine::Vector2& d) {
    const int t1 = Turn(a, b, c), t2 = Turn(a, b, d), t3 = Turn(c, d, a), t4 = Turn(c, d, b);
    if (t1 != t2 && t3 != t4) return true;
    // Segments on one line have four zero turns and fail the test above; these checks find their
    // overlap or shared point.
    return (t1 == 0 && OnSegment(a, b, c)) || (t2 == 0 && OnSegment(a, b, d)) ||
           (t3 == 0 && OnSegment(c, d, a)) || (t4 == 0 && OnSegment(c, d, b));
}
}  // namespace

// Touching counts as crossing, not just passing through. The outline (0, 0), (2, 2), (2, 0), (0,
// 2) is reported because its first and third edges meet at (1, 1).
bool MathUtils::IsSelfCrossing(std::span<const Vector2> points) {
    // Works on a copy without repeated neighbours or a repeated closing point. A zero-length edge
    // would separate two edges that share a corner, and their common point would then read as a
    // crossing.
    List2 p;
    p.reserve(points.size());
    for (const Vector2& v : points)
        if (p.empty() || v != p.back()) p.push_back(v);
    while (p.size() > 1 && p.front() == p.back()) p.pop_back();
    const size_t n = p.size();
    // With three corners each edge is a neighbour of the others, so there is no pair to test.
    if (n < 4) return false;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 &a = p[i], &b = p[(i + 1) % n];
        // Box tests first: outlines with hundreds of corners stay cheap.
        const float loX = std::min(a.x, b.x), hiX = std::max(a.x, b.x);
        const float loY = std::min(a.y, b.y), hiY = std::max(a.y, b.y);
        // Starting two ahead skips the neighbour, which shares a corner with this edge, and visits
        // each pair once. Four corners leave the pairs 0-2 and 1-3.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the closing edge is a neighbour of the first
            const Vector2 &c = p[j], &d = p[(j + 1) % n];
            // The comparisons are strict, so boxes that merely touch still go on to the exact
            // test.
            if (std::max(c.x, d.x) < loX || std::min(c.x, d.x) > hiX || std::max(c.y, d.y) < loY ||
                std::min(c.y, d.y) > hiY)
                continue;
            if (SegmentsMeet(a, b, c, d)) return true;
        }
    }
    return false;
}

}  // namespace Corvane::Maths
