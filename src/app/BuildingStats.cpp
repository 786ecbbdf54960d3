/*
 * Describes a built plan as JSON text, so that a building can be checked by its numbers.
 * BuildingStatsJson goes through the floors in order and takes rooms, openings, outlines, roof and
 * mesh counts from each floor's controller, then adds the app's settings and the totals of the
 * export model. The helpers above it each turn one kind of data into JSON or a count, and measured
 * values pass through R. The ordered JSON type keeps keys in the order they are added, so equal
 * buildings give text that can be compared line by line.
 */
#include "app/BuildingStats.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "building/FloorController.h"
#include "core/AppController.h"
#include "engine/export/ModelCollector.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/Mesh.h"

namespace Tovrin {

using namespace Corvane::Designer;
using json = nlohmann::ordered_json;

namespace {
// Four decimals are enough for centimetre checks and keep float noise out of the text.
double R(double v) {
    // 1.23456 becomes 1.2346. Infinity and NaN, which JSON has no number for, become 0.
    return std::isfinite(v) ? std::round(v * 1e4) / 1e4 : 0.0;
}

// Plan area under the faces that look up: what the roof covers seen from above. Slopes and
// flat tops tile the roof outline; borders, gable walls and undersides add nothing.
double UpFacingPlanArea(const engine::Mesh& mesh) {
    double area = 0;
    // Adding to t instead of subtracting from the size keeps an empty mesh from wrapping around
    // below zero, and leaves out an incomplete last triple.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.triangles[t]];
        const auto& b = mesh.vertices[mesh.triangles[t + 1]];
        const auto& c = mesh.vertices[mesh.triangles[t + 2]];
        // Written as a negated test so that a NaN normal is skipped too; a plain test for small
        // values would let it through.
        if (!(engine::ComputeTriangleNormal(a, b, c).y > 1e-4f)) continue;
        // Half the cross product of two edges in x and z. Corners at (0, 0), (4, 0) and (0, 3)
        // give 0.5 * 12 = 6 at whatever heights they lie, so a slope counts with its footprint and
        // not its own larger surface. The absolute value makes the winding irrelevant.
        area += 0.5 * std::fabs((double(b.x) - a.x) * (double(c.z) - a.z) -
                                (double(b.z) - a.z) * (double(c.x) - a.x));
    }
    return area;
}

// Each path becomes a list of [x, y] pairs; no paths give an empty list.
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

// Sums the meshes of all filters found from go. A mesh that two filters share counts twice, and a
// null go counts as nothing.
MeshCount CountMeshes(engine::GameObject* go) {
    MeshCount c;
    if (!go) return c;
    for (auto* mf : go->GetComponentsInChildren<engine::MeshFilter>(true)) {
        if (!mf->sharedMesh) continue;
        c.vertices += static_cast<long>(mf->sharedMesh->vertices.size());
        // Three indices make one triangle.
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
        // Any value without its own case is written as Flat.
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
        // Any value without its own case is written as Door.
        default:
            return "Door";
    }
}

json RoomJson(const ProceduralSpace& space, const std::string& name) {
    json room = {{"name", name}, {"area", R(space.FloorArea())}};
    json walls = json::array();
    // Only a ProceduralRoom has walls to list. Any other space keeps an empty list, so the key is
    // always there.
    if (auto* r = dynamic_cast<const ProceduralRoom*>(&space)) {
        // The two lists go together by index: one holds a wall's measures, the other its object.
        // The shorter one sets the end.
        for (size_t i = 0; i < r->roomWalls.size() && i < r->separateWallsList.size(); ++i) {
            const auto& wall = r->separateWallsList[i];
            // A wall without an object is left out, so a place in the JSON list need not be the
            // wall's index in the room.
            if (!wall) continue;
            const auto& w = r->roomWalls[i];
            walls.push_back({{"name", wall->gameObject()->name},
                             {"length", R(engine::Distance(w.start, w.end))},
                             {"holes", w.holes}});
        }
    }
    room["walls"] = walls;
    return room;
}

std::string ItemName(const DataModel::FloorMapItem& item) {
    return item.name.value_or("");
}
}  // namespace

// Needs built.app and each entry of built.floors to be set, as both are used without a check.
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
            // The indices lead from a built space to its plan item: with indices 0 and 2, the
            // second space takes the third item's name. If either index is out of range the name
            // is empty, and the space is still listed.
            return i < indices.size() && indices[i] < items.size() ? ItemName(items[indices[i]])
                                                                   : std::string();
        };
        json rooms = json::array();
        // Empty places are skipped but still counted by i, so the names of later rooms stay
        // matched.
        for (size_t i = 0; i < fc->allRoomSpaces.size(); ++i)
            if (const auto& ref = fc->allRoomSpaces[i])
                rooms.push_back(RoomJson(*ref, nameOf(roomItems, fc->roomItemIndices, i)));
        floor["rooms"] = rooms;
        json outside = json::array();
        for (size_t i = 0; i < fc->allOutsideSpaces.size(); ++i)
            if (const auto& ref = fc->allOutsideSpaces[i])
                outside.push_back({{"name", nameOf(outsideItems, fc->outsideItemIndices, i)},
                                   {"area", R(ref->FloorArea())}});
        floor["outside"] = outside;

        json openings = json::array();
        // These start empty so that a floor without a shell or contours still writes every key.
        json outline = json::array(), outlineOuter = json::array(), exteriorWalls = json::array();
        double outlineArea = 0;
        ProceduralBuilding* shell = fc->building.get();
        if (shell && shell->Openings())
            for (const auto& o : *shell->Openings())
                openings.push_back({{"type", OpeningTypeName(o.type)},
                                    {"x", R(o.worldPos.x)},
                                    {"z", R(o.worldPos.z)},
                                    {"width", R(o.width)}});
        // Both contours are needed, since the exterior walls are planned from the pair.
        if (shell && shell->buildingNormalContour && shell->buildingContoursOuter) {
            const auto& normal = *shell->buildingNormalContour;
            const auto& outer = *shell->buildingContoursOuter;
            outline = PathsJson(normal);
            // Outer contours count positive and courtyards negative.
            for (const auto& contour : normal) outlineArea += engine::SignedArea(contour);
            outlineOuter = PathsJson(outer);
            // Stays empty when the shell has no openings, so the walls are still listed, with no
            // openings to place in them.
            std::span<const GenericOpening> here;
            if (shell->Openings()) here = *shell->Openings();
            // The walls are planned again here from the contours and the shell's own thickness,
            // not read from the meshes.
            for (const auto& wall : ProceduralBuilding::PlanExteriorWalls(
                     normal, outer, here, shell->buildSettings.exteriorWallThickness))
                exteriorWalls.push_back({{"length", R(engine::Distance(wall.from, wall.to))},
                                         {"holes", wall.openings.size()}});
        }
        floor["openings"] = openings;
        floor["outline"] = outline;
        floor["outlineOuter"] = outlineOuter;
        // A 10 by 8 outline with a 2 by 2 courtyard gives 80 - 4 = 76. The sum is rounded once, at
        // the end.
        floor["outlineArea"] = R(outlineArea);
        floor["exteriorWalls"] = exteriorWalls;

        // Only the last floor in the list reports the app's roof type; the floors under it always
        // say Flat.
        bool top = fi + 1 == built.floors.size();
        // These zeros stay when the floor has no roof mesh, so the roof object has the same keys
        // on every floor.
        json roof = {{"type", top ? RoofTypeName(built.app->roof.type) : "Flat"},
                     {"top", 0.0},
                     {"vertices", 0},
                     {"triangles", 0},
                     {"planArea", 0.0}};
        if (fc->roof && fc->roof->roofMf && fc->roof->roofMf->sharedMesh) {
            const auto& mesh = *fc->roof->roofMf->sharedMesh;
            engine::Transform* t = fc->roof->roofMf->transform();
            float wallTop = built.app->wallsHeight;
            // Starts below any height, so roofs whose vertices all lie under zero are measured
            // correctly too.
            float highest = -INFINITY;
            for (const auto& v : mesh.vertices) highest = std::max(highest, v.y);
            float base = t->localPosition.y;
            // The roof's height over the top of the walls: a highest vertex at 1.5 in a mesh
            // placed at 2.8, over walls of 2.7, gives 1.6. A mesh without vertices would leave
            // minus infinity here, so it is given 0 instead.
            roof["top"] = R(mesh.vertices.empty() ? 0.0 : double(highest + base - wallTop));
            roof["vertices"] = mesh.vertices.size();
            roof["triangles"] = mesh.triangles.size() / 3;
            roof["planArea"] = R(UpFacingPlanArea(mesh));
        }
        floor["roof"] = roof;
        // Counted from the floor's own object, so it takes in whatever meshes hang below it and
        // not just the rooms and walls listed above.
        MeshCount mc = CountMeshes(fc->gameObject());
        floor["mesh"] = {{"vertices", mc.vertices}, {"triangles", mc.triangles}};
        floors.push_back(floor);
    }

    const AppController& a = *built.app;
    // Taken from the app controller. The roof type is a number here, while each floor's roof gives
    // it as a name.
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
    // What a model export of the building holds, for checking exports in other programs.
    const engine::ExportModel model = engine::ModelCollector::Collect(built.root);
    // Counted over the export model of the whole building, apart from the floors' own mesh counts.
    json drawn = {{"meshes", model.MeshNodeCount()}, {"triangles", model.TriangleCount()}};
    // A model without bounds leaves out min and max, so a reader must not count on these two keys.
    if (auto box = model.WorldBounds()) {
        const engine::Vector3 lo = box->min(), hi = box->max();
        drawn["min"] = {R(lo.x), R(lo.y), R(lo.z)};
        drawn["max"] = {R(hi.x), R(hi.y), R(hi.z)};
    }
    json out = {{"floors", floors}, {"settings", settings}, {"drawn", drawn}};
    return out.dump(2);
}

}  // namespace Tovrin
