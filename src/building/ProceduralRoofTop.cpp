/*
 * Turns wall outlines into one roof mesh in two stages: generating appends a draft to drafts for
 * each outline that could be roofed, and Render later merges the drafts and hangs the result on
 * roofMf. GenerateFromWalls sorts the outlines into buildings and courtyards by nesting and
 * winding, and falls back to the room outlines when a building fails. Drafts pile up from call to
 * call until ClearPreviousDrafts or Clear drops them, so a rebuild has to empty them first. slab_
 * carries the choice of slab or roof from GenerateFromWalls to the height set in Render.
 */
#include "building/ProceduralRoofTop.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "building/MathUtils.h"
#include "building/ProceduralFlatRoof.h"
#include "building/ProceduralGabledRoof.h"
#include "building/ProceduralHippedRoof.h"
#include "core/GameEditorEvents.h"
#include "core/RCLogger.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshConversion.h"

namespace Corvane::Designer {

using engine::MeshDraft;
using engine::Path2;
using engine::Paths2;
using Events::GameEditorEvents;
using Category = RCLogger::LogCategory;

namespace {
// Clockwise by the signed area: exact for any simple outline, where a vote around the centre
// is fooled by houses with a stepped inner corner.
Path2 ClockwiseCopy(const Path2& contour) {
    Path2 copy = contour;
    if (engine::SignedArea(copy) > 0.0) std::reverse(copy.begin(), copy.end());
    return copy;
}

enum class Side { Inside, Outside, Boundary };

// Even-odd test with a ray towards +x. For the square (0,0) to (4,4) and p = (1,1), the edge at x
// = 0 is not counted (1 < 0 fails) and the one at x = 4 is, so one toggle gives Inside.
Side SideOf(const engine::Vector2& p, const Path2& polygon) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const engine::Vector2& a = polygon[j];
        const engine::Vector2& b = polygon[i];
        // Tested before the ray: this close to an edge, rounding could tip the even-odd answer
        // either way.
        if (engine::Distance(engine::ClosestPointOnSegment(p, a, b), p) < 1e-5f)
            return Side::Boundary;
        // The mixed > comparison counts a corner at the ray's height for just one of two edges
        // passing through it, and skips level edges, so the division never has b.y equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside ? Side::Inside : Side::Outside;
}

bool EdgesCross(const Path2& a, const Path2& b) {
    auto side = [](engine::Vector2 p, engine::Vector2 q, engine::Vector2 r) {
        return static_cast<double>(q.x - p.x) * (r.y - p.y) -
               static_cast<double>(q.y - p.y) * (r.x - p.x);
    };
    for (size_t i = 0; i < a.size(); ++i) {
        const engine::Vector2 p = a[i], q = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            const engine::Vector2 r = b[j], t = b[(j + 1) % b.size()];
            const double s1 = side(p, q, r), s2 = side(p, q, t);
            const double s3 = side(r, t, p), s4 = side(r, t, q);
            // Strict signs on both edges: a corner lying on the other edge, or two edges along one
            // line, gives a zero and does not count as crossing.
            if (((s1 < 0 && s2 > 0) || (s1 > 0 && s2 < 0)) &&
                ((s3 < 0 && s4 > 0) || (s3 > 0 && s4 < 0)))
                return true;
        }
    }
    return false;
}

// Whether `c` lies inside the other contour: no corner outside it, one strictly inside and no
// edges crossing. Touching at a corner is not nesting, and neither is overlapping: the grown
// outlines of two buildings closer than two wall thicknesses overlap.
bool IsInside(const Path2& c, const Path2& other) {
    // Stays false when the corners all lie on the other outline, so two identical contours are not
    // nested in each other.
    bool inside = false;
    for (const auto& p : c) {
        Side side = SideOf(p, other);
        if (side == Side::Outside) return false;
        inside |= side == Side::Inside;
    }
    // Corners alone do not settle it: with a notched outer contour, an edge can cut across the
    // notch while both its ends are inside.
    return inside && !EdgesCross(c, other);
}

bool IsRing(const Path2& contour) {
    return contour.size() >= 3;
}

// Which contours are courtyards, and whose: a contour inside others that runs the other way
// round from the outermost of them is a courtyard of the innermost one running that way; one
// running the same way is a building of its own (standing in another's courtyard or notch).
// -1 for the contours that get a roof of their own, -2 for those too small to roof.
std::vector<int> CourtyardOwners(const Paths2& contours) {
    const size_t n = contours.size();
    std::vector<double> area(n);
    for (size_t i = 0; i < n; ++i) area[i] = engine::SignedArea(contours[i]);
    std::vector<int> owner(n, -1);
    for (size_t i = 0; i < n; ++i) {
        if (!IsRing(contours[i])) {
            owner[i] = -2;
            continue;
        }
        std::vector<size_t> around;
        for (size_t k = 0; k < n; ++k)
            if (k != i && IsRing(contours[k]) && IsInside(contours[i], contours[k]))
                around.push_back(k);
        if (around.empty()) continue;
        // Compares sizes without the sign, since the sign only tells the winding.
        auto byArea = [&](size_t a, size_t b) { return std::fabs(area[a]) < std::fabs(area[b]); };
        const size_t outermost = *std::max_element(around.begin(), around.end(), byArea);
        const bool outwards = area[outermost] > 0.0;
        // Take nested rings with areas -100, +36, -9 and +4. The outermost for the inner three is
        // -100, so +36 and +4 go on to find an owner, while -9 runs the same way and stays a
        // building.
        if ((area[i] > 0.0) == outwards) continue;
        int innermost = -1;
        // The smallest contour with the outermost's winding wins: in the same example +4 goes to
        // -9 and not to -100, and +36 goes to -100.
        for (size_t k : around)
            if ((area[k] > 0.0) == outwards &&
                (innermost < 0 || byArea(k, static_cast<size_t>(innermost))))
                innermost = static_cast<int>(k);
        owner[i] = innermost;
    }
    return owner;
}

// ProceduralRoof expects courtyards to run against the foundation, so that the roof lies to the
// right of their edges too.
Path2 CounterClockwiseCopy(const Path2& contour) {
    Path2 copy = contour;
    if (engine::SignedArea(copy) < 0.0) std::reverse(copy.begin(), copy.end());
    return copy;
}

// Called inside the try in Generate, so a non-finite vertex makes that roof fail instead of
// reaching the merged mesh.
void RequireFinite(const MeshDraft& draft) {
    for (const auto& v : draft.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw std::runtime_error("roof mesh has invalid points");
}
}  // namespace

void ProceduralRoofTop::Awake() {
    // A scene set-up that hands the controller over spares the walk through the whole scene.
    if (!appController) appController = GetComponentInParent<AppController>();
    if (!appController) appController = engine::FindObjectOfType<AppController>();
    if (!appController || appController->State() != AppController::States::PlayMode) {
        GameEditorEvents::OnRequestClearAll.Add(this, &ProceduralRoofTop::Clear);
        // Remembered so that OnDestroy removes the handler only if it was added here.
        subscribed_ = true;
    }
}

void ProceduralRoofTop::OnDestroy() {
    if (subscribed_) GameEditorEvents::OnRequestClearAll.Remove(this, &ProceduralRoofTop::Clear);
    subscribed_ = false;
}

void ProceduralRoofTop::GenerateFromWalls(const Paths2& walls, const Paths2& rooms, bool flatRoot) {
    RCLogger::Log("[Roof] GenerateFromWalls walls:" + std::to_string(walls.size()),
                  Category::Building);
    if (walls.empty()) return;

    // Kept for Render, which lowers the mesh by SlabDrop when it is set.
    slab_ = flatRoot;
    const RoofConfig roofConfig = flatRoot ? FlatSlabConfig() : buildSettings.roof;

    const std::vector<int> owner = CourtyardOwners(walls);
    bool allBuilt = true;
    for (size_t i = 0; i < walls.size(); ++i) {
        // Skips courtyards, which go in with their owner, and contours too small to roof (-2). The
        // latter do not count as failures, so they do not trigger the fallback to rooms.
        if (owner[i] != -1) continue;
        Paths2 courtyards;
        for (size_t k = 0; k < walls.size(); ++k)
            if (owner[k] == static_cast<int>(i))
                courtyards.push_back(CounterClockwiseCopy(walls[k]));
        // Generate stands to the left of &&, so the remaining buildings are still tried, and their
        // failures logged, after one has failed.
        allBuilt = Generate(ClockwiseCopy(walls[i]), roofConfig, std::move(courtyards)) && allBuilt;
    }
    if (allBuilt) return;

    // Also drops the buildings that did succeed; otherwise the room roofs would be added to
    // theirs.
    ClearPreviousDrafts();
    RCLogger::Log("[Roof] GenerateFromWalls rooms:" + std::to_string(rooms.size()),
                  Category::Building);
    // The result is ignored on purpose of the fallback: a room that fails is logged and left out
    // while the others keep their roofs.
    for (const auto& room : rooms) Generate(ClockwiseCopy(room), roofConfig);
}

bool ProceduralRoofTop::Generate(Path2 foundation, const RoofConfig& roofConfig,
                                 Paths2 courtyards) {
    polygon = std::move(foundation);
    holes = std::move(courtyards);
    config = roofConfig;
    return Generate();
}

bool ProceduralRoofTop::Generate() {
    if (!drafts) drafts.emplace();
    // A copy, so a switch to a flat roof below leaves the requested type in config.
    RoofConfig built = config;
    // The skeleton's cost grows much faster than its corners: a shared plan must not freeze us.
    size_t corners = polygon.size();
    // Courtyards count towards the limit: an outline of 12 corners with two courtyards of 4 makes
    // 20.
    for (const auto& hole : holes) corners += hole.size();
    if (built.type != RoofType::Flat && corners > MaxSlopedRoofCorners) {
        RCLogger::LogWarning("[Roof] an outline of " + std::to_string(corners) +
                                 " corners gets a flat roof: a sloped one is built over at most " +
                                 std::to_string(MaxSlopedRoofCorners),
                             Category::Building);
        built.type = RoofType::Flat;
    }
    // Stands outside the try: the out_of_range for an unknown roof type goes to the caller instead
    // of becoming a false result.
    std::unique_ptr<ProceduralRoof> roof = Plan(polygon, built, holes);
    try {
        MeshDraft draft = roof->Construct({0.0f, 0.0f});
        RequireFinite(draft);
        // Flat roofs keep the texture coordinates that Construct gave them.
        if (built.type != RoofType::Flat)
            draft.uv = Maths::MathUtils::GenerateUVs2(draft.vertices, draft.normals, SlopeTiling,
                                                      buildSettings.wallsHeight);
        drafts->push_back(std::move(draft));
        return true;
    } catch (const std::exception& e) {
        RCLogger::LogWarning(std::string("Roof : ") + e.what(), Category::Building);
        return false;
    }
}

std::unique_ptr<ProceduralRoof> ProceduralRoofTop::Plan(Path2 foundationPolygon,
                                                        const RoofConfig& roofConfig,
                                                        Paths2 courtyards) const {
    const float wallsHeight = buildSettings.wallsHeight;
    switch (roofConfig.type) {
        case RoofType::Flat:
            return std::make_unique<ProceduralFlatRoof>(std::move(foundationPolygon),
                                                        std::move(courtyards), roofConfig,
                                                        roofConfig.color, wallsHeight);
        case RoofType::Hipped:
            return std::make_unique<ProceduralHippedRoof>(std::move(foundationPolygon),
                                                          std::move(courtyards), roofConfig,
                                                          roofConfig.color, wallsHeight);
        case RoofType::Gabled:
            return std::make_unique<ProceduralGabledRoof>(std::move(foundationPolygon),
                                                          std::move(courtyards), roofConfig,
                                                          roofConfig.color, wallsHeight);
    }
    throw std::out_of_range("roof type " + std::to_string(static_cast<int>(roofConfig.type)));
}

engine::GameObject* ProceduralRoofTop::Render() {
    // With no drafts, the mesh and position on roofMf stay as they are; Clear is what takes the
    // mesh off. Merging leaves drafts filled, so a later Generate adds to them and the next Render
    // shows old and new together.
    if (drafts && !drafts->empty()) {
        MeshDraft merged("MergedRoofs");
        int vertexCount = 0, indexCount = 0;
        for (const auto& d : *drafts) {
            vertexCount += d.vertexCount();
            indexCount += static_cast<int>(d.triangles.size());
        }
        merged.Reserve(vertexCount, indexCount);
        for (const auto& d : *drafts) merged.Add(d);
        if (roofMf) {
            std::shared_ptr<engine::Mesh> mesh = engine::ToMesh(std::move(merged));
            roofMf->SetMesh(mesh);
            // An existing collider gets the same mesh object, so it matches what is drawn.
            if (auto* col = roofMf->GetComponent<engine::MeshCollider>()) col->sharedMesh = mesh;
            // Drafts have height 0 at the top of the walls, so the lift is done here: with walls
            // of 3 m and no slab, y is 3.
            roofMf->transform()->localPosition = {
                0.0f, buildSettings.wallsHeight - (slab_ ? SlabDrop : 0.0f), 0.0f};
        }
    }
    return gameObject();
}

void ProceduralRoofTop::ClearPreviousDrafts() {
    if (drafts) drafts->clear();
}

void ProceduralRoofTop::Clear(bool /*clearFloorsUI*/, bool /*clearFloorMapUI*/, bool clearScene) {
    if (!clearScene) return;
    if (roofMf) roofMf->SetMesh(nullptr);
    drafts.reset();
}

// Destroys the component rather than switching it off, and Render does not add one back.
void ProceduralRoofTop::DisableCollider() {
    if (!roofMf) return;
    if (auto* col = roofMf->GetComponent<engine::MeshCollider>()) engine::Destroy(col);
}

}  // namespace Corvane::Designer
