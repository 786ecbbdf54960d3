#include "building/ProceduralRoof.h"

#include <cmath>
#include <stdexcept>

#include "building/MathUtils.h"
#include "engine/geometry/Geometry2D.h"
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
float PitchSlope(float roofPitch) {
    return std::tan(roofPitch * engine::Mathf::PI / 180.0f);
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

std::vector<Vector3> Lift(std::span<const Vector2> points, float height) {
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(engine::PlanToWorld(p, height));
    return out;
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

    roofPolygon2 = engine::OffsetPolygon(foundationPolygon, roofConfig.overhang);
    roofPolygon3 = Lift(roofPolygon2, 0.0f);

    MeshDraft base;
    if (roofConfig.thickness > 0) base.Add(ConstructBorder(roofPolygon2, roofPolygon3, roofConfig));
    if (roofConfig.overhang > 0) base.Add(ConstructOverhang(foundationPolygon, roofPolygon3));

    roofHoles2.clear();
    for (const Path2& hole : holes) {
        if (hole.size() < 3) continue;
        for (const auto& p : hole)
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                throw std::runtime_error("roof courtyard has invalid points");
        // Into the courtyard: the courtyard's own ring shrinks.
        Path2 roofHole = engine::OffsetPolygon(hole, -roofConfig.overhang);
        if (ClosedByOverhang(hole, roofHole)) continue;
        // Both rings run the courtyard's way round, so the bands face into it (and down).
        std::vector<Vector3> roofHole3 = Lift(roofHole, 0.0f);
        if (roofConfig.thickness > 0) base.Add(ConstructBorder(roofHole, roofHole3, roofConfig));
        if (roofConfig.overhang > 0) base.Add(ConstructOverhang(hole, roofHole3));
        roofHoles2.push_back(std::move(roofHole));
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
