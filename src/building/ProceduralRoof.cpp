#include "building/ProceduralRoof.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "building/MathUtils.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/PolygonClipper.h"
#include "engine/geometry/PolygonOffset.h"
#include "engine/geometry/PolygonTessellator.h"

namespace Corvane::Designer {

using engine::MeshDraft;
using engine::Path2;
using engine::Vector2;
using engine::Vector3;
using Maths::MathUtils;
using Maths::PlanType;

namespace {
// Only for outlines the simple offset cannot grow: sharp corners stay pointed up to ten times
// the overhang, as the walls' do.
constexpr double kRoofMiterLimit = 10.0;
constexpr double kRoofArcTolerance = 0.25;

float PitchSlope(float roofPitch) {
    return std::tan(roofPitch * engine::Mathf::PI / 180.0f);
}

std::vector<Vector3> Lift(std::span<const Vector2> points, float height) {
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(engine::PlanToWorld(p, height));
    return out;
}

// Whether two edges of the ring that are not neighbours touch or cross.
bool CrossesItself(const Path2& ring) {
    const size_t n = ring.size();
    auto side = [](Vector2 a, Vector2 b, Vector2 p) {
        return static_cast<double>(b.x - a.x) * (p.y - a.y) -
               static_cast<double>(b.y - a.y) * (p.x - a.x);
    };
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = ring[i], b = ring[(i + 1) % n];
        const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
        // Neighbouring edges share a corner; every other pair must stay apart.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            const Vector2 c = ring[j], d = ring[(j + 1) % n];
            if (std::max(c.x, d.x) < lo.x || std::min(c.x, d.x) > hi.x ||
                std::max(c.y, d.y) < lo.y || std::min(c.y, d.y) > hi.y)
                continue;
            const double s1 = side(a, b, c), s2 = side(a, b, d);
            const double s3 = side(c, d, a), s4 = side(c, d, b);
            if (((s1 <= 0 && s2 >= 0) || (s1 >= 0 && s2 <= 0)) &&
                ((s3 <= 0 && s4 >= 0) || (s3 >= 0 && s4 <= 0)))
                return true;
        }
    }
    return false;
}

// The simple offset moves every corner along its bisector. Where an edge between two corners
// that move towards each other is too short (a notch narrower than twice the distance), the
// moved edge turns round and its corners fly far out; where two parts of the outline come
// closer than twice the distance, the moved ring crosses itself. Either way it is no roof edge.
// Asked of simple outlines only: one that crosses itself is no roof outline whatever the offset.
bool SimpleOffsetFails(const Path2& polygon, const Path2& moved) {
    if (CrossesItself(polygon)) return false;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[(i + 1) % n] - polygon[i];
        const Vector2 b = moved[(i + 1) % n] - moved[i];
        if (a.x * b.x + a.y * b.y <= 0.0f) return true;
    }
    return CrossesItself(moved);
}

// The polygon offset by the clipper instead (distance > 0 grows it), for where the simple offset
// fails: notches close, a courtyard may split or vanish. Outer rings keep the polygon's
// orientation; growing gives the largest outer ring first, then the pockets it closed in (rings
// the other way round: parts of a notch that stay farther than the distance from the walls).
engine::Paths2 ClippedOffset(const Path2& polygon, float distance) {
    engine::PolygonOffsetter offsetter(kRoofMiterLimit, kRoofArcTolerance);
    offsetter.AddPath(polygon, engine::JoinType::Miter);
    engine::Paths2 outers, pockets;
    for (auto& ring : offsetter.Offset(distance))
        (engine::SignedArea(ring) > 0.0 ? outers : pockets).push_back(std::move(ring));
    if (distance > 0.0f && outers.size() > 1) {
        auto largest =
            std::max_element(outers.begin(), outers.end(), [](const Path2& x, const Path2& y) {
                return engine::SignedArea(x) < engine::SignedArea(y);
            });
        outers = {std::move(*largest)};
    }
    if (distance <= 0.0f) pockets.clear();
    engine::Paths2 rings = std::move(outers);
    for (auto& pocket : pockets) rings.push_back(std::move(pocket));
    if (engine::SignedArea(polygon) < 0.0)
        for (auto& ring : rings) std::reverse(ring.begin(), ring.end());
    return rings;
}

engine::Paths2 Concat(engine::Paths2 a, const engine::Paths2& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The level underside between the walls' outer line and the roof edge, tessellated, facing
// down: for rings the clipper made, which do not pair up corner by corner.
MeshDraft Underside(const Path2& wallLine, const engine::Paths2& roofEdge) {
    engine::PolygonTessellator tessellator;
    tessellator.AddContour(std::span<const Vector3>(Lift(wallLine, 0.0f)));
    for (const auto& ring : roofEdge)
        tessellator.AddContour(std::span<const Vector3>(Lift(ring, 0.0f)));
    return tessellator.Tessellate(engine::WindingRule::Odd, engine::Vec3::down, true);
}

// A courtyard narrower than twice the overhang turns inside out when shrunk: its edges reverse.
bool ClosedByOverhang(const Path2& hole, const Path2& shrunk) {
    const double area = engine::SignedArea(shrunk);
    if (std::fabs(area) < 1e-6 || (area > 0) != (engine::SignedArea(hole) > 0)) return true;
    const size_t n = hole.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = hole[(i + 1) % n] - hole[i];
        const Vector2 b = shrunk[(i + 1) % n] - shrunk[i];
        if (a.x * b.x + a.y * b.y <= 0.0f) return true;
    }
    return false;
}

}  // namespace

ProceduralRoof::ProceduralRoof(Path2 foundation, const RoofConfig& config,
                               const engine::Color& color, float wallsHeight_)
    : foundationPolygon(std::move(foundation)),
      roofConfig(config),
      roofColor(color),
      wallsHeight(wallsHeight_) {}

ProceduralRoof::ProceduralRoof(Path2 foundation, engine::Paths2 courtyards,
                               const RoofConfig& config, const engine::Color& color,
                               float wallsHeight_)
    : ProceduralRoof(std::move(foundation), config, color, wallsHeight_) {
    holes = std::move(courtyards);
}

MeshDraft ProceduralRoof::ConstructRoofBase(Path2& roofPolygon2,
                                            std::vector<Vector3>& roofPolygon3) const {
    engine::Paths2 roofHoles2;
    return ConstructRoofBase(roofPolygon2, roofPolygon3, roofHoles2);
}

MeshDraft ProceduralRoof::ConstructRoofBase(Path2& roofPolygon2, std::vector<Vector3>& roofPolygon3,
                                            engine::Paths2& roofHoles2) const {
    // The offset and the bands assume a real polygon; a line or a point has no roof.
    if (foundationPolygon.size() < 3 || std::fabs(engine::SignedArea(foundationPolygon)) < 1e-8)
        throw std::runtime_error("roof outline has no area");
    for (const auto& p : foundationPolygon)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            throw std::runtime_error("roof outline has invalid points");

    MeshDraft base;
    roofPolygon2 = engine::OffsetPolygon(foundationPolygon, roofConfig.overhang);
    const bool clipped = SimpleOffsetFails(foundationPolygon, roofPolygon2);
    engine::Paths2 pockets;
    if (clipped) {
        engine::Paths2 rings = ClippedOffset(foundationPolygon, roofConfig.overhang);
        if (rings.empty()) throw std::runtime_error("roof outline cannot be grown");
        roofPolygon2 = std::move(rings.front());
        pockets.assign(std::make_move_iterator(rings.begin() + 1),
                       std::make_move_iterator(rings.end()));
    }
    roofPolygon3 = Lift(roofPolygon2, 0.0f);
    if (roofConfig.thickness > 0) base.Add(ConstructBorder(roofPolygon2, roofPolygon3, roofConfig));
    if (roofConfig.overhang > 0)
        base.Add(clipped ? Underside(foundationPolygon, Concat({roofPolygon2}, pockets))
                         : ConstructOverhang(foundationPolygon, roofPolygon3));

    roofHoles2.clear();
    // Pockets stay open like courtyards, their edges already where the overhang ends.
    for (const Path2& pocket : pockets) {
        if (roofConfig.thickness > 0)
            base.Add(ConstructBorder(pocket, Lift(pocket, 0.0f), roofConfig));
        roofHoles2.push_back(pocket);
    }
    for (const Path2& hole : holes) {
        if (hole.size() < 3) continue;
        for (const auto& p : hole)
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                throw std::runtime_error("roof courtyard has invalid points");
        // Into the courtyard: the courtyard's own ring shrinks. Both rings run the courtyard's
        // way round, so the bands face into it (and down).
        engine::Paths2 roofHoles = {engine::OffsetPolygon(hole, -roofConfig.overhang)};
        const bool holeClipped =
            ClosedByOverhang(hole, roofHoles.front()) || SimpleOffsetFails(hole, roofHoles.front());
        if (holeClipped) roofHoles = ClippedOffset(hole, -roofConfig.overhang);
        for (const Path2& roofHole : roofHoles) {
            std::vector<Vector3> roofHole3 = Lift(roofHole, 0.0f);
            if (roofConfig.thickness > 0)
                base.Add(ConstructBorder(roofHole, roofHole3, roofConfig));
            if (roofConfig.overhang > 0 && !holeClipped)
                base.Add(ConstructOverhang(hole, roofHole3));
            roofHoles2.push_back(roofHole);
        }
        // A courtyard the overhang closes up is roofed over, underside and all.
        if (roofConfig.overhang > 0 && holeClipped) base.Add(Underside(hole, roofHoles));
    }
    return base;
}

MeshDraft ProceduralRoof::ConstructBorder(const Path2& roofPolygon2,
                                          std::span<const Vector3> roofPolygon3,
                                          const RoofConfig& roofConfig) {
    std::vector<Vector3> upper = Lift(roofPolygon2, roofConfig.thickness);
    return MeshDraft::FlatBand(roofPolygon3, upper);
}

MeshDraft ProceduralRoof::ConstructOverhang(const Path2& foundationPolygon,
                                            std::span<const Vector3> roofPolygon3) {
    std::vector<Vector3> lower = Lift(foundationPolygon, 0.0f);
    return MeshDraft::FlatBand(lower, roofPolygon3);
}

MeshDraft ProceduralRoof::ConstructContourDraft(const Path2& skeletonPolygon2,
                                                float roofPitch) const {
    if (skeletonPolygon2.size() < 2) return MeshDraft();
    const Vector2 edgeA = skeletonPolygon2[0];
    const Vector2 edgeDirection = engine::Normalized(skeletonPolygon2[1] - edgeA);
    const Vector3 roofNormal = CalculateRoofNormal(edgeDirection, roofPitch);

    std::vector<Vector3> lifted = Lift(skeletonPolygon2, 0.0f);
    MeshDraft draft =
        engine::PolygonTessellator::Fill(lifted, engine::Vec3::up, engine::WindingRule::Odd, false);
    for (size_t i = 0; i < draft.vertices.size(); ++i) {
        Vector3& v = draft.vertices[i];
        v.y = CalculateVertexHeight({v.x, v.z}, edgeA, edgeDirection, roofPitch);
        draft.normals[i] = roofNormal;
    }
    draft.uv = MathUtils::GenerateUVs(draft.vertices, wallsHeight, wallsHeight, PlanType::XY, true);
    return draft;
}

MeshDraft ProceduralRoof::ConstructGableDraft(const Path2& skeletonPolygon2, float roofPitch) {
    MeshDraft draft;
    if (skeletonPolygon2.size() < 3) return draft;
    const Vector2 p0 = skeletonPolygon2[0];
    const Vector2 p1 = skeletonPolygon2[1];
    const Vector2 apex = skeletonPolygon2[2];
    const Vector2 dir = engine::Normalized(p1 - p0);
    const float height = engine::DistanceToLine(apex, p0, dir) * PitchSlope(roofPitch);
    const Vector2 foot = engine::ClosestPointOnSegment(apex, p0, p1);

    const Vector3 a = engine::PlanToWorld(p0);
    const Vector3 b = engine::PlanToWorld(p1);
    const Vector3 top = engine::PlanToWorld(foot, height);
    const Vector3 apexHigh = engine::PlanToWorld(apex, height);
    draft.AddTriangle(a, b, top);
    draft.AddTriangle(a, top, apexHigh);
    draft.AddTriangle(b, apexHigh, top);
    return draft;
}

Vector3 ProceduralRoof::CalculateRoofNormal(const Vector2& edgeDirection2, float roofPitch) {
    const Vector3 axis(edgeDirection2.x, 0.0f, edgeDirection2.y);
    // A zero eave direction has no axis to lean about: the slope stays level.
    if (engine::SqrMagnitude(axis) < 1e-12f) return engine::Vec3::up;
    return engine::AngleAxis(roofPitch, axis) * engine::Vec3::up;
}

float ProceduralRoof::CalculateVertexHeight(const Vector2& vertex, const Vector2& edgeA,
                                            const Vector2& edgeDirection, float roofPitch) {
    return engine::DistanceToLine(vertex, edgeA, edgeDirection) * PitchSlope(roofPitch);
}

}  // namespace Corvane::Designer
