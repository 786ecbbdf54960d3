#include "app/BuildingStats.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "building/FloorController.h"
#include "core/AppController.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/render/Mesh.h"

namespace Tovrin {

using namespace Corvane::Designer;
using json = nlohmann::ordered_json;

namespace {
// Four decimals are enough for centimetre checks and keep float noise out of the text.
double R(double v) {
    return std::isfinite(v) ? std::round(v * 1e4) / 1e4 : 0.0;
}

double PolygonArea(const std::vector<engine::Vector3>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto& p = pts[i];
        const auto& q = pts[(i + 1) % pts.size()];
        a += double(p.x) * q.z - double(q.x) * p.z;
    }
    return std::fabs(a) * 0.5;
}

json PathsJson(const engine::Paths2& paths) {
    json out = json::array();
    for (const auto& path : paths) {
        json ring = json::array();
        for (const auto& p : path) ring.push_back({R(p.x), R(p.y)});
        out.push_back(ring);
    }
    return out;
}

struct MeshCount {
    long vertices = 0, triangles = 0;
};

MeshCount CountMeshes(engine::GameObject* go) {
    MeshCount c;
    if (!go) return c;
    for (auto* mf : go->GetComponentsInChildren<engine::MeshFilter>(true)) {
        if (!mf->sharedMesh) continue;
        c.vertices += static_cast<long>(mf->sharedMesh->vertices.size());
        c.triangles += static_cast<long>(mf->sharedMesh->triangles.size() / 3);
    }
    return c;
}

const char* RoofTypeName(AppController::RoofType t) {
    switch (t) {
        case AppController::RoofType::Hipped:
            return "Hipped";
        case AppController::RoofType::Gabled:
            return "Gabled";
        default:
            return "Flat";
    }
}

const char* OpeningTypeName(GenericOpening::OpeningType t) {
    switch (t) {
        case GenericOpening::OpeningType::Window:
            return "Window";
        case GenericOpening::OpeningType::Opening:
            return "Opening";
        default:
            return "Door";
    }
}

int HolesOnEdge(const ProceduralSpace::OpeningList& openings, const engine::Vector3& a,
                const engine::Vector3& b) {
    if (!openings) return 0;
    return static_cast<int>(ProceduralSpace::GetOpeningsBetweenPoints(openings, a, b, a, b).size());
}

json RoomJson(const ProceduralSpace& space, const std::string& name) {
    json room = {{"name", name}, {"area", R(PolygonArea(space.normalRoomPoints))}};
    json walls = json::array();
    if (auto* r = dynamic_cast<const ProceduralRoom*>(&space)) {
        const auto& outer = r->normalRoomPoints;
        const auto& inner = r->innerRoomPoints;
        const size_t n = std::min(outer.size(), inner.size());
        for (size_t i = 0; i < n && i < r->separateWallsList.size(); ++i) {
            const auto& wall = r->separateWallsList[i];
            if (!wall) continue;
            size_t j = (i + 1) % n;
            walls.push_back({{"name", wall->gameObject()->name},
                             {"length", R(engine::Distance(inner[i], inner[j]))},
                             {"holes", HolesOnEdge(r->openings, outer[i], outer[j])}});
        }
    }
    room["walls"] = walls;
    return room;
}

std::string ItemName(const DataModel::FloorMapItem& item) {
    return item.name.value_or("");
}
}  // namespace

std::string BuildingStatsJson(const DataModel::FloorMapV2& plan, const BuiltPlan& built) {
    json floors = json::array();
    for (size_t fi = 0; fi < built.floors.size(); ++fi) {
        FloorController* fc = built.floors[fi];
        const auto& level = fc->LevelData();
        json floor = {{"index", fi},
                      {"uniqueId", level.uniqueId.value_or("")},
                      {"height", R(fc->transform()->position().y)}};

        // Rooms and outside areas that were built, named after the plan items they came from.
        const auto roomItems = level.GetRoomSpaces();
        const auto outsideItems = level.GetOutsideSpaces();
        auto nameOf = [](const auto& items, const std::vector<size_t>& indices, size_t i) {
            return i < indices.size() && indices[i] < items.size() ? ItemName(items[indices[i]])
                                                                   : std::string();
        };
        json rooms = json::array();
        for (size_t i = 0; i < fc->allRoomSpaces.size(); ++i)
            if (const auto& ref = fc->allRoomSpaces[i])
                rooms.push_back(RoomJson(*ref, nameOf(roomItems, fc->roomItemIndices, i)));
        floor["rooms"] = rooms;
        json outside = json::array();
        for (size_t i = 0; i < fc->allOutsideSpaces.size(); ++i)
            if (const auto& ref = fc->allOutsideSpaces[i])
                outside.push_back({{"name", nameOf(outsideItems, fc->outsideItemIndices, i)},
                                   {"area", R(PolygonArea(ref->normalRoomPoints))}});
        floor["outside"] = outside;

        json openings = json::array();
        json outline = json::array(), outlineOuter = json::array(), exteriorWalls = json::array();
        ProceduralBuilding* shell = fc->building.get();
        if (shell && shell->Openings())
            for (const auto& o : *shell->Openings())
                openings.push_back({{"type", OpeningTypeName(o.type)},
                                    {"x", R(o.worldPos.x)},
                                    {"z", R(o.worldPos.z)},
                                    {"width", R(o.width)}});
        if (shell && shell->buildingNormalContour && shell->buildingContoursOuter) {
            const auto& normal = *shell->buildingNormalContour;
            const auto& outer = *shell->buildingContoursOuter;
            outline = PathsJson(normal);
            outlineOuter = PathsJson(outer);
            std::span<const GenericOpening> here;
            if (shell->Openings()) here = *shell->Openings();
            for (const auto& wall : ProceduralBuilding::PlanExteriorWalls(
                     normal, outer, here, shell->buildSettings.exteriorWallThickness))
                exteriorWalls.push_back({{"length", R(engine::Distance(wall.from, wall.to))},
                                         {"holes", wall.openings.size()}});
        }
        floor["openings"] = openings;
        floor["outline"] = outline;
        floor["outlineOuter"] = outlineOuter;
        floor["exteriorWalls"] = exteriorWalls;

        bool top = fi + 1 == built.floors.size();
        json roof = {{"type", top ? RoofTypeName(built.app->roof.type) : "Flat"},
                     {"top", 0.0},
                     {"vertices", 0},
                     {"triangles", 0}};
        if (fc->roof && fc->roof->roofMf && fc->roof->roofMf->sharedMesh) {
            const auto& mesh = *fc->roof->roofMf->sharedMesh;
            engine::Transform* t = fc->roof->roofMf->transform();
            float wallTop = built.app->wallsHeight;
            float highest = -INFINITY;
            for (const auto& v : mesh.vertices) highest = std::max(highest, v.y);
            float base = t->localPosition.y;
            roof["top"] = R(mesh.vertices.empty() ? 0.0 : double(highest + base - wallTop));
            roof["vertices"] = mesh.vertices.size();
            roof["triangles"] = mesh.triangles.size() / 3;
        }
        floor["roof"] = roof;
        MeshCount mc = CountMeshes(fc->gameObject());
        floor["mesh"] = {{"vertices", mc.vertices}, {"triangles", mc.triangles}};
        floors.push_back(floor);
    }

    const AppController& a = *built.app;
    json settings = {{"wallsHeight", R(a.wallsHeight)},
                     {"doorsHeight", R(a.doorsHeight)},
                     {"interiorWallThickness", R(a.interiorWallThickness)},
                     {"exteriorWallThickness", R(a.exteriorWallThickness)},
                     {"windowsThickness", R(a.windowsThickness)},
                     {"doorsThickness", R(a.doorsThickness)},
                     {"roofThickness", R(a.roof.thickness)},
                     {"roofOverhang", R(a.roof.overhang)},
                     {"selectedTexture", a.selectedTexture},
                     {"roofType", static_cast<int>(a.roof.type)}};
    (void)plan;
    json out = {{"floors", floors}, {"settings", settings}};
    return out.dump(2);
}

}  // namespace Tovrin
