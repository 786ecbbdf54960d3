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

Side SideOf(const engine::Vector2& p, const Path2& polygon) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const engine::Vector2& a = polygon[j];
        const engine::Vector2& b = polygon[i];
        if (engine::Distance(engine::ClosestPointOnSegment(p, a, b), p) < 1e-5f)
            return Side::Boundary;
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside ? Side::Inside : Side::Outside;
}

// Contours do not cross, so the first corner of `c` off the other's boundary tells whether `c`
// lies inside it; touching at a corner is not nesting.
bool IsInside(const Path2& c, const Path2& other) {
    for (const auto& p : c) {
        Side side = SideOf(p, other);
        if (side != Side::Boundary) return side == Side::Inside;
    }
    return false;
}

// A contour inside an odd number of the others is a hole (a courtyard) of one of them; the roof
// over the enclosing contour already spans it.
bool IsHole(const Paths2& contours, size_t index) {
    int depth = 0;
    for (size_t k = 0; k < contours.size(); ++k)
        if (k != index && IsInside(contours[index], contours[k])) ++depth;
    return depth % 2 == 1;
}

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

    const RoofConfig roofConfig = flatRoot ? FlatSlabConfig() : buildSettings.roof;

    bool allBuilt = true;
    for (size_t i = 0; i < walls.size(); ++i) {
        if (IsHole(walls, i)) continue;
        allBuilt = Generate(ClockwiseCopy(walls[i]), roofConfig) && allBuilt;
    }
    if (allBuilt) return;

    ClearPreviousDrafts();
    RCLogger::Log("[Roof] GenerateFromWalls rooms:" + std::to_string(rooms.size()),
                  Category::Building);
    for (const auto& room : rooms) Generate(ClockwiseCopy(room), roofConfig);
}

bool ProceduralRoofTop::Generate(Path2 foundation, const RoofConfig& roofConfig) {
    polygon = std::move(foundation);
    config = roofConfig;
    return Generate();
}

bool ProceduralRoofTop::Generate() {
    if (!drafts) drafts.emplace();
    RoofConfig built = config;
    // The skeleton's cost grows much faster than its corners: a shared plan must not freeze us.
    if (built.type != RoofType::Flat && polygon.size() > MaxSlopedRoofCorners) {
        RCLogger::LogWarning("[Roof] an outline of " + std::to_string(polygon.size()) +
                                 " corners gets a flat roof: a sloped one is built over at most " +
                                 std::to_string(MaxSlopedRoofCorners),
                             Category::Building);
        built.type = RoofType::Flat;
    }
    std::unique_ptr<ProceduralRoof> roof = Plan(polygon, built);
    try {
        MeshDraft draft = roof->Construct({0.0f, 0.0f});
        RequireFinite(draft);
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
                                                        const RoofConfig& roofConfig) const {
    const float wallsHeight = buildSettings.wallsHeight;
    switch (roofConfig.type) {
        case RoofType::Flat:
            return std::make_unique<ProceduralFlatRoof>(std::move(foundationPolygon), roofConfig,
                                                        roofConfig.color, wallsHeight);
        case RoofType::Hipped:
            return std::make_unique<ProceduralHippedRoof>(std::move(foundationPolygon), roofConfig,
                                                          roofConfig.color, wallsHeight);
        case RoofType::Gabled:
            return std::make_unique<ProceduralGabledRoof>(std::move(foundationPolygon), roofConfig,
                                                          roofConfig.color, wallsHeight);
    }
    throw std::out_of_range("roof type " + std::to_string(static_cast<int>(roofConfig.type)));
}

engine::GameObject* ProceduralRoofTop::Render() {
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
            std::shared_ptr<engine::Mesh> mesh = engine::ToMesh(merged);
            roofMf->SetMesh(mesh);
            if (auto* col = roofMf->GetComponent<engine::MeshCollider>()) col->sharedMesh = mesh;
            roofMf->transform()->localPosition = {0.0f, buildSettings.wallsHeight, 0.0f};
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

void ProceduralRoofTop::DisableCollider() {
    if (!roofMf) return;
    if (auto* col = roofMf->GetComponent<engine::MeshCollider>()) engine::Destroy(col);
}

}  // namespace Corvane::Designer
