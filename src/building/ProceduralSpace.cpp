#include "building/ProceduralSpace.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "building/MathUtils.h"
#include "core/RCLogger.h"
#include "engine/geometry/PolygonClipper.h"

namespace Corvane::Designer {

using Maths::MathUtils;
using Maths::PlanType;

namespace {
// Counter-clockwise (x right, z up) positive.
double SignedPlanArea(const std::vector<engine::Vector3>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto& p = pts[i];
        const auto& q = pts[(i + 1) % pts.size()];
        a += double(p.x) * q.z - double(q.x) * p.z;
    }
    return a * 0.5;
}
}  // namespace

double ProceduralSpace::FloorArea() const {
    if (outlineParts.empty()) return std::fabs(SignedPlanArea(normalRoomPoints));
    if (outlineParts.size() == 1) return std::fabs(SignedPlanArea(outlineParts.front()));
    double area = 0;
    for (const auto& part : outlineParts) area += SignedPlanArea(part);
    return area;
}

void ProceduralSpace::Generate() {
    std::vector<engine::Vector3> points;
    if (engine::Transform* container = pointsContainer.get()) {
        points.reserve(static_cast<size_t>(container->childCount()));
        for (int i = 0; i < container->childCount(); ++i)
            points.push_back(container->GetChild(i)->position());
    }
    Generate(std::move(points));
}

void ProceduralSpace::Generate(std::vector<engine::Vector3> worldPosList) {
    normalRoomPoints = MathUtils::GetClockwise(std::move(worldPosList), PlanType::XZ);
}

std::vector<GenericOpening> ProceduralSpace::GetOpeningsBetweenPoints(
    std::span<const GenericOpening> openings, const engine::Vector3& p0, const engine::Vector3& p1,
    const engine::Vector3& p0Outer, const engine::Vector3& p1Outer) {
    std::vector<GenericOpening> result;
    // A floor hands every wall all its openings: a box test first keeps that cheap. Its margin
    // is wider than the snap distance, so it never drops an opening the exact test would keep.
    const engine::Vector3 margin(OpeningSnapDistance * 1.25f);
    const engine::Vector3 lo = glm::min(p0, p1) - margin, hi = glm::max(p0, p1) + margin;
    for (const GenericOpening& o : openings) {
        const engine::Vector3& q = o.worldPos;
        if (q.x < lo.x || q.x > hi.x || q.y < lo.y || q.y > hi.y || q.z < lo.z || q.z > hi.z)
            continue;
        if (!(MathUtils::DistancePointLine(q, p0, p1) < OpeningSnapDistance)) continue;
        GenericOpening& copy = result.emplace_back(o);
        copy.xPos =
            engine::Distance(p0Outer, MathUtils::ProjectPointLine(o.worldPos, p0Outer, p1Outer));
    }
    return result;
}

std::vector<int> ProceduralSpace::NearestWalls(std::span<const GenericOpening> openings,
                                               std::span<const WallSegment> walls) {
    std::vector<int> result(openings.size(), -1);
    if (walls.empty()) return result;
    // A floor hands every room all its openings: one box test around all walls first.
    engine::Vector3 lo = walls.front().start, hi = lo;
    for (const WallSegment& w : walls) {
        lo = glm::min(lo, glm::min(w.start, w.end));
        hi = glm::max(hi, glm::max(w.start, w.end));
    }
    const engine::Vector3 margin(OpeningSnapDistance * 1.25f);
    lo -= margin;
    hi += margin;
    for (size_t k = 0; k < openings.size(); ++k) {
        const engine::Vector3& q = openings[k].worldPos;
        if (q.x < lo.x || q.x > hi.x || q.y < lo.y || q.y > hi.y || q.z < lo.z || q.z > hi.z)
            continue;
        float best = OpeningSnapDistance;
        for (size_t i = 0; i < walls.size(); ++i) {
            const WallSegment& w = walls[i];
            // A wall whose box lies clearly farther than the best so far cannot be nearer; the
            // slack keeps rounding in the exact distance from ever mattering.
            const engine::Vector3 gap =
                glm::max(glm::min(w.start, w.end) - q, q - glm::max(w.start, w.end));
            if (std::max({gap.x, gap.y, gap.z}) > best + 1e-3f) continue;
            const float d = MathUtils::DistancePointLine(q, w.start, w.end);
            if (d < best) {
                best = d;
                result[k] = static_cast<int>(i);
            }
        }
    }
    return result;
}

std::vector<GenericOpening> ProceduralSpace::GetOpeningsBetweenPoints(
    const OpeningList& openings, const engine::Vector3& p0, const engine::Vector3& p1,
    const engine::Vector3& p0Outer, const engine::Vector3& p1Outer) {
    if (!openings) return {};
    return GetOpeningsBetweenPoints(std::span<const GenericOpening>(*openings), p0, p1, p0Outer,
                                    p1Outer);
}

engine::Paths2 ProceduralSpace::SimpleParts(std::span<const engine::Vector3> outline) {
    engine::Path2 plan = MathUtils::ConvertVector3To2(outline, PlanType::XZ);
    if (!MathUtils::IsSelfCrossing(plan)) return {std::move(plan)};
    // Any other fill would drop lobes wound against the first or open where the outline winds
    // twice.
    return engine::PolygonClipper::Union({plan}, engine::FillRule::NonZero);
}

bool ProceduralSpace::AllFinite(std::span<const engine::Vector3> points, const char* who) {
    for (const engine::Vector3& p : points) {
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) continue;
        RCLogger::LogWarning(std::string(who) + " not built: a corner has a non-finite coordinate",
                             RCLogger::LogCategory::Building);
        return false;
    }
    return true;
}

}  // namespace Corvane::Designer
