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

// Whether `c` lies inside the other contour: no corner outside it and one strictly inside.
// Touching at a corner is not nesting, and neither is overlapping: the grown outlines of two
// buildings closer than two wall thicknesses overlap without either being a courtyard.
bool IsInside(const Path2& c, const Path2& other) {
    bool inside = false;
    for (const auto& p : c) {
        Side side = SideOf(p, other);
        if (side == Side::Outside) return false;
        inside |= side == Side::Inside;
    }
    return inside;
}

bool IsRing(const Path2& contour) {
    return contour.size() >= 3;
}

// How many of the other contours a contour lies inside: odd for a courtyard.
int Depth(const Paths2& contours, size_t index) {
    int depth = 0;
    for (size_t k = 0; k < contours.size(); ++k)
        if (k != index && IsRing(contours[k]) && IsInside(contours[index], contours[k])) ++depth;
    return depth;
}

Path2 CounterClockwiseCopy(const Path2& contour) {
    Path2 copy = contour;
    if (engine::SignedArea(copy) < 0.0) std::reverse(copy.begin(), copy.end());
    return copy;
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

    slab_ = flatRoot;
    const RoofConfig roofConfig = flatRoot ? FlatSlabConfig() : buildSettings.roof;

    std::vector<int> depth(walls.size());
    for (size_t i = 0; i < walls.size(); ++i) depth[i] = IsRing(walls[i]) ? Depth(walls, i) : -1;
    bool allBuilt = true;
    for (size_t i = 0; i < walls.size(); ++i) {
        if (depth[i] < 0 || depth[i] % 2 == 1) continue;
        // Its courtyards: the contours one level deeper that lie inside it.
        Paths2 courtyards;
        for (size_t k = 0; k < walls.size(); ++k)
            if (depth[k] == depth[i] + 1 && IsInside(walls[k], walls[i]))
                courtyards.push_back(CounterClockwiseCopy(walls[k]));
        allBuilt = Generate(ClockwiseCopy(walls[i]), roofConfig, std::move(courtyards)) && allBuilt;
    }
    if (allBuilt) return;

    ClearPreviousDrafts();
    RCLogger::Log("[Roof] GenerateFromWalls rooms:" + std::to_string(rooms.size()),
                  Category::Building);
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
    std::unique_ptr<ProceduralRoof> roof = Plan(polygon, config, holes);
    try {
        MeshDraft draft = roof->Construct({0.0f, 0.0f});
        RequireFinite(draft);
        if (config.type != RoofType::Flat)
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
            if (auto* col = roofMf->GetComponent<engine::MeshCollider>()) col->sharedMesh = mesh;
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

void ProceduralRoofTop::DisableCollider() {
    if (!roofMf) return;
    if (auto* col = roofMf->GetComponent<engine::MeshCollider>()) engine::Destroy(col);
}

}  // namespace Corvane::Designer
