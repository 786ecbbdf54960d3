#include "building/ProceduralBuilding.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "building/MathUtils.h"
#include "building/ProceduralRoom.h"
#include "core/GameEditorEvents.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/PolygonClipper.h"
#include "engine/geometry/PolygonTessellator.h"
#include "engine/render/MeshConversion.h"

namespace Corvane::Designer {

using engine::MeshDraft;
using engine::Path2;
using engine::Paths2;
using engine::Vector2;
using engine::Vector3;
using Events::GameEditorEvents;

namespace {
constexpr double kCleanMiterLimit = 2.0;
constexpr double kGrowMiterLimit = 10.0;
constexpr double kArcTolerance = 0.25;

float Dot2(const Vector2& a, const Vector2& b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when b points to the left of a (x right, y up).
float Cross2(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

Path2 ToPlan(std::span<const Vector3> points) {
    Path2 out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(engine::WorldToPlan(p));
    return out;
}

// Rooms drawn in either direction must add up where they overlap, so every path goes in
// counter-clockwise and the union fills by non-zero winding.
void AddCounterClockwise(engine::PolygonClipper& clipper, const Path2& path,
                         engine::PathRole role) {
    if (engine::SignedArea(path) >= 0.0) {
        clipper.AddPath(path, role);
    } else {
        Path2 reversed(path.rbegin(), path.rend());
        clipper.AddPath(reversed, role);
    }
}

// The walls pair outline corner i with grown corner i; the offsetter does not promise to start
// both at the same corner, so turn the grown ring to the start that fits best.
void AlignStart(const Path2& reference, Path2& ring) {
    const size_t n = reference.size();
    if (n == 0 || ring.size() != n) return;
    size_t bestShift = 0;
    double best = std::numeric_limits<double>::max();
    for (size_t s = 0; s < n; ++s) {
        double cost = 0.0;
        for (size_t i = 0; i < n && cost < best; ++i) {
            Vector2 d = ring[(i + s) % n] - reference[i];
            cost += static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y;
        }
        if (cost < best) {
            best = cost;
            bestShift = s;
        }
    }
    std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(bestShift), ring.end());
}

// The outline contour moved outwards from the building by the wall thickness: an outer contour
// grows, a courtyard (clockwise) shrinks and stays clockwise. The first ring is the contour's
// own (empty when it cannot be made); then come the pockets growing closed in (a notch behind
// a slit narrower than two walls) and the parts a pinched courtyard falls into, all clockwise:
// open spaces walled round like courtyards.
Paths2 GrowContour(const Path2& contour, float thickness) {
    const bool courtyard = engine::SignedArea(contour) < 0.0;
    engine::PolygonOffsetter offsetter(kGrowMiterLimit, kArcTolerance);
    offsetter.AddPath(contour, engine::JoinType::Miter);
    Paths2 result = offsetter.Offset(courtyard ? -thickness : thickness);
    if (result.empty()) return {Path2()};
    // The ring that matters is the largest one.
    auto largest =
        std::max_element(result.begin(), result.end(), [](const Path2& a, const Path2& b) {
            return std::fabs(engine::SignedArea(a)) < std::fabs(engine::SignedArea(b));
        });
    std::iter_swap(result.begin(), largest);
    for (size_t i = 0; i < result.size(); ++i) {
        const bool clockwise = engine::SignedArea(result[i]) < 0.0;
        if (i == 0 ? courtyard : !clockwise) std::reverse(result[i].begin(), result[i].end());
    }
    AlignStart(contour, result.front());
    return result;
}
}  // namespace

void ProceduralBuilding::Awake() {
    // A scene set-up that hands the controller over spares the walk through the whole scene.
    if (!appController) appController = GetComponentInParent<AppController>();
    if (!appController) appController = engine::FindObjectOfType<AppController>();
    if (!appController || appController->State() != AppController::States::PlayMode) {
        GameEditorEvents::OnRequestClearAll.Add(this, &ProceduralBuilding::Clear);
        subscribed_ = true;
    }
}

void ProceduralBuilding::OnDestroy() {
    if (subscribed_) GameEditorEvents::OnRequestClearAll.Remove(this, &ProceduralBuilding::Clear);
    subscribed_ = false;
}

void ProceduralBuilding::Generate() {
    GenerateMergedFloor();
    GenerateWalls();
    GenerateCollider();
}

void ProceduralBuilding::GenerateMergedFloor() {
    if (allRooms.empty() || !allRooms.front() || allRooms.front()->Points().empty()) return;

    std::vector<RoomOutline> rooms(allRooms.size());
    for (size_t i = 0; i < allRooms.size(); ++i) {
        if (const ProceduralSpace* room = allRooms[i].get()) {
            rooms[i].outline = ToPlan(room->Points());
            rooms[i].inner = ToPlan(room->InnerRoomPoints());
            if (const auto* r = dynamic_cast<const ProceduralRoom*>(room))
                for (size_t c = 1; c < r->innerContours.size(); ++c)
                    rooms[i].moreInner.push_back(ToPlan(r->innerContours[c]));
        }
    }
    std::optional<Outlines> merged = MergeOutlines(rooms, buildSettings.exteriorWallThickness);
    if (!merged) return;
    roomsContours = std::move(merged->roomsContours);
    roomsContoursInner = std::move(merged->roomsContoursInner);
    buildingNormalContour = std::move(merged->buildingNormalContour);
    buildingContoursOuter = std::move(merged->buildingContoursOuter);
}

void ProceduralBuilding::GenerateWalls() {
    if (!buildingContoursOuter || !buildingNormalContour) return;
    static const Contours kNone;
    std::span<const GenericOpening> here;
    if (openings) here = *openings;
    MeshDraft draft =
        BuildShell(*buildingNormalContour, *buildingContoursOuter,
                   roomsContoursInner ? *roomsContoursInner : kNone, here, buildSettings);
    if (wallsMf) wallsMf->SetMesh(engine::ToMesh(std::move(draft)));
}

void ProceduralBuilding::GenerateCollider() {
    if (wallsCol && wallsMf) wallsCol->sharedMesh = wallsMf->sharedMesh;
}

void ProceduralBuilding::DisableCollider() {
    if (!wallsCol) return;
    engine::Destroy(wallsCol.get());
    // The component lives until the end of the frame; forget it now so that a rebuild in the
    // same frame does not feed it again.
    wallsCol.reset();
}

void ProceduralBuilding::Clear(bool /*clearFloorsUI*/, bool /*clearFloorMapUI*/, bool clearScene) {
    if (!clearScene) return;
    if (wallsMf) wallsMf->SetMesh(nullptr);
    roomsContoursInner.reset();
    buildingNormalContour.reset();
    buildingContoursOuter.reset();
    allRooms = {};
}

std::optional<ProceduralBuilding::Outlines> ProceduralBuilding::MergeOutlines(
    std::span<const RoomOutline> rooms, float exteriorWallThickness) {
    if (rooms.empty() || rooms.front().outline.empty()) return std::nullopt;

    Outlines out;
    out.roomsContours.reserve(rooms.size());
    engine::PolygonClipper innerClipper;
    engine::PolygonClipper outlineClipper;
    for (size_t i = 0; i < rooms.size(); ++i) {
        const auto role = i == 0 ? engine::PathRole::Subject : engine::PathRole::Clip;
        if (!rooms[i].inner.empty()) AddCounterClockwise(innerClipper, rooms[i].inner, role);
        // Holes of a room's inner contours stay open: only its outer parts are added.
        for (const Path2& part : rooms[i].moreInner)
            if (engine::SignedArea(part) > 0.0) innerClipper.AddPath(part, role);
        if (!rooms[i].outline.empty()) {
            AddCounterClockwise(outlineClipper, rooms[i].outline, role);
            out.roomsContours.push_back(rooms[i].outline);
        }
    }
    out.roomsContoursInner =
        innerClipper.Execute(engine::ClipOperation::Union, engine::FillRule::NonZero);
    Paths2 outlineUnion =
        outlineClipper.Execute(engine::ClipOperation::Union, engine::FillRule::NonZero);

    engine::PolygonOffsetter cleaner(kCleanMiterLimit, kArcTolerance);
    cleaner.AddPaths(outlineUnion, engine::JoinType::Miter);
    out.buildingNormalContour = cleaner.Offset(0.0);

    out.buildingContoursOuter.reserve(out.buildingNormalContour.size());
    Paths2 pockets;
    for (const auto& contour : out.buildingNormalContour) {
        Paths2 grown = GrowContour(contour, exteriorWallThickness);
        out.buildingContoursOuter.push_back(std::move(grown.front()));
        pockets.insert(pockets.end(), std::make_move_iterator(grown.begin() + 1),
                       std::make_move_iterator(grown.end()));
    }
    for (auto& pocket : pockets) out.buildingContoursOuter.push_back(std::move(pocket));
    return out;
}

std::vector<ProceduralBuilding::ExteriorWall> ProceduralBuilding::PlanExteriorWalls(
    const Contours& normal, const Contours& outer, std::span<const GenericOpening> openings,
    float thickness) {
    std::vector<ExteriorWall> walls;
    // Every outline edge, all contours in order, and for each wall the outline edges it was
    // grown from.
    std::vector<ProceduralSpace::WallSegment> edges;
    std::vector<std::vector<size_t>> sources;
    std::vector<size_t> firstEdge(normal.size() + 1, 0);
    for (size_t k = 0; k < normal.size(); ++k) firstEdge[k + 1] = firstEdge[k] + normal[k].size();
    // The grown corners are rounded to the clipper's grid: a few grid steps of slack.
    const float distanceTolerance = 1e-3f + 0.01f * std::fabs(thickness);
    for (const Path2& source : normal)
        for (size_t e = 0, m = source.size(); e < m; ++e)
            edges.push_back(
                {engine::PlanToWorld(source[e]), engine::PlanToWorld(source[(e + 1) % m])});
    // A grown ring stands in front of the edges of its own outline contour; a pocket's of
    // whichever contour it was closed in by.
    for (size_t k = 0; k < outer.size(); ++k) {
        const Path2& grown = outer[k];
        for (size_t i = 0, n = grown.size(); i < n; ++i) {
            const Vector2 g0 = grown[i];
            const Vector2 g1 = grown[(i + 1) % n];
            const float length = engine::Distance(g0, g1);
            if (!(length > 1e-4f)) continue;
            const Vector2 along = (g1 - g0) / length;
            walls.push_back(ExteriorWall{g0, g1, {}});
            std::vector<size_t>& from = sources.emplace_back();
            const bool own = k < normal.size();
            for (size_t e = own ? firstEdge[k] : 0, end = own ? firstEdge[k + 1] : edges.size();
                 e < end; ++e) {
                const Vector2 s0 = engine::WorldToPlan(edges[e].start);
                const Vector2 s1 = engine::WorldToPlan(edges[e].end);
                const float sourceLength = engine::Distance(s0, s1);
                if (!(sourceLength > 1e-6f)) continue;
                if (Dot2(along, (s1 - s0) / sourceLength) < 0.9999f) continue;
                // The building lies to the left of every outline edge, so its source edge does.
                const float inside = Cross2(along, s0 - g0);
                if (std::fabs(inside - thickness) > distanceTolerance) continue;
                // At a corner the grown edge slides along its outline edge by up to the miter
                // (a short edge between a step's corners may slide clear of itself).
                const float slide = static_cast<float>(kGrowMiterLimit) * std::fabs(thickness);
                const float t0 = Dot2(s0 - g0, along);
                const float t1 = Dot2(s1 - g0, along);
                if (std::min(length, std::max(t0, t1) + slide) -
                        std::max(0.0f, std::min(t0, t1) - slide) <=
                    1e-4f)
                    continue;
                from.push_back(e);
            }
        }
    }

    // An opening belongs to its nearest outline edge that has a wall in front of it (at a
    // corner, the edge that vanished in the growing loses the tie) and is cut into the nearest
    // wall grown from that edge; near vanished edges only it has no exterior wall.
    std::vector<ProceduralSpace::WallSegment> faced;
    std::vector<size_t> facedEdge;
    for (size_t e = 0; e < edges.size(); ++e) {
        const bool hasWall = std::any_of(sources.begin(), sources.end(), [&](const auto& from) {
            return std::find(from.begin(), from.end(), e) != from.end();
        });
        if (!hasWall) continue;
        faced.push_back(edges[e]);
        facedEdge.push_back(e);
    }
    const std::vector<int> onEdge = ProceduralSpace::NearestWalls(openings, faced);
    for (size_t k = 0; k < openings.size(); ++k) {
        if (onEdge[k] < 0) continue;
        const size_t edge = facedEdge[static_cast<size_t>(onEdge[k])];
        const Vector3& q = openings[k].worldPos;
        size_t best = walls.size();
        float bestDistance = std::numeric_limits<float>::infinity();
        for (size_t w = 0; w < walls.size(); ++w) {
            const auto& from = sources[w];
            if (std::find(from.begin(), from.end(), edge) == from.end()) continue;
            const float d = Maths::MathUtils::DistancePointLine(
                q, engine::PlanToWorld(walls[w].from), engine::PlanToWorld(walls[w].to));
            if (d < bestDistance) {
                bestDistance = d;
                best = w;
            }
        }
        if (best == walls.size()) continue;
        const Vector3 a = engine::PlanToWorld(walls[best].from);
        const Vector3 b = engine::PlanToWorld(walls[best].to);
        GenericOpening& copy = walls[best].openings.emplace_back(openings[k]);
        copy.xPos = engine::Distance(a, Maths::MathUtils::ProjectPointLine(q, a, b));
    }
    return walls;
}

MeshDraft ProceduralBuilding::BuildShell(const Contours& normal, const Contours& outer,
                                         const Contours& inner,
                                         std::span<const GenericOpening> openings,
                                         const BuildSettings& settings) {
    MeshDraft draft("Walls");
    const std::vector<ExteriorWall> walls =
        PlanExteriorWalls(normal, outer, openings, settings.exteriorWallThickness);
    // Room for what the walls usually take (see AppendWallWithOpening), so that the shell's
    // arrays grow once or twice rather than with every wall.
    int vertices = 0, indices = 0;
    for (const ExteriorWall& wall : walls) {
        const auto [v, i] = ProceduralRoom::WallDraftSize(wall.openings.size());
        vertices += v;
        indices += i;
    }
    draft.Reserve(vertices, indices);
    for (const ExteriorWall& wall : walls) {
        ProceduralRoom::AppendWallWithOpening(draft, engine::PlanToWorld(wall.from),
                                              engine::PlanToWorld(wall.to), settings.wallsHeight,
                                              wall.openings, false, settings.exteriorWallThickness,
                                              settings.doorsHeight);
    }
    draft.Add(BuildCap(outer, inner, settings.wallsHeight));
    return draft;
}

MeshDraft ProceduralBuilding::BuildCap(const Contours& outer, const Contours& inner,
                                       float wallsHeight) {
    engine::PolygonTessellator tessellator;
    tessellator.AddContours(outer);
    tessellator.AddContours(inner);
    MeshDraft cap = tessellator.Tessellate(engine::WindingRule::Odd, engine::Vec3::back, true);
    // Tessellated in the plan plane (x, y, 0): texture it by plan position before turning.
    cap.uv = Maths::MathUtils::GenerateUVs(cap.vertices, wallsHeight, wallsHeight,
                                           Maths::PlanType::XY, true);
    cap.Rotate(engine::AngleAxis(90.0f, engine::Vec3::right));
    cap.Move({0.0f, wallsHeight, 0.0f});
    return cap;
}

}  // namespace Corvane::Designer
