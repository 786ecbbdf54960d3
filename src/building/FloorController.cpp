/*
 * Turns a stored storey record into scene objects. BuildFloor converts stored points through a
 * grid and works in a fixed order: openings, outside areas, rooms, then the building shell and its
 * roof. Openings come first because each room receives the collected list, and the roof comes last
 * because it takes its outline from the shell. Built parts and their item indices gather in member
 * lists that BuildFloor appends to without emptying, so Clear has to run before a storey is built
 * again.
 */
#include "building/FloorController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "building/MathUtils.h"
#include "core/AppController.h"
#include "core/RCLogger.h"
#include "editor/Grid.h"

namespace Corvane::Designer {

using Cat = RCLogger::LogCategory;
using ItemType = DataModel::FloorMapItemType;

namespace {
bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

const char* TypeName(const DataModel::FloorMapItem& item) {
    return item.type ? item.type->c_str() : "(no type)";
}

bool IsOneOf(const DataModel::FloorMapItem& item, std::initializer_list<ItemType> types) {
    return std::find(types.begin(), types.end(), item.GetItemType(nullptr)) != types.end();
}

// The limit is inclusive: 500 corners still build, while 501 are logged and refused. True tells
// the caller to give the area up.
bool TooManyCorners(size_t corners, const char* what) {
    if (corners <= FloorController::MaxSpaceCorners) return false;
    RCLogger::LogWarning(std::string("[FloorController] skipped ") + what + " of " +
                             std::to_string(corners) + " corners: at most " +
                             std::to_string(FloorController::MaxSpaceCorners) + " are built",
                         Cat::Building);
    return true;
}
}  // namespace

// An absent point or direction list counts as finite, so a true result does not mean that there is
// anything to build. Window sizes are checked for rooms as well, because the test does not look at
// the item type.
bool FloorController::ItemIsFinite(const DataModel::FloorMapItem& item) {
    for (float f : {item.width, item.height, item.ypos, item.windowFrameSize, item.windowSizeH,
                    item.windowSizeV})
        if (!std::isfinite(f)) return false;
    for (const auto* list : {&item.normalizedPositions, &item.directions})
        if (*list)
            for (const auto& p : **list)
                if (!Finite(p)) return false;
    return true;
}

void FloorController::BuildFloor(const DataModel::FloorMapLevel& floorData, bool renderRoof) {
    const AppController* app = AppController::Instance;
    BuildFloor(floorData, renderRoof, app ? app->CurrentBuildSettings() : DefaultBuildSettings);
}

void FloorController::BuildFloor(const DataModel::FloorMapLevel& floorData, bool renderRoof,
                                 const BuildSettings& settings) {
    // Returning before levelData and buildSettings are replaced leaves the record of the previous
    // build in place when there is nothing to build.
    if (!floorData.spaces || floorData.spaces->empty()) {
        RCLogger::LogWarning("[FloorController] BuildFloor Error:No spaces", Cat::Building);
        return;
    }
    levelData = floorData;
    buildSettings = settings;
    // One scene search per storey rather than one per item: it walks the whole scene.
    buildGrid_ = GetGrid();
    RCLogger::Log(
        "[FloorController] BuildFloor spaces:" + std::to_string(floorData.spaces->size()) +
            " renderRoof:" + (renderRoof ? "True" : "False"),
        Cat::Building);

    auto openings = DataModel::MakeList<GenericOpening>();
    // Straight over the stored list, in its order: copies of the items would cost more than the
    // rest of the loop.
    for (const auto& item : *floorData.spaces) {
        if (!IsOneOf(item, {ItemType::Window, ItemType::Door, ItemType::Opening})) continue;
        if (!ItemIsFinite(item)) {
            RCLogger::LogWarning(std::string("[FloorController] skipped an item with a number that "
                                             "is not finite: ") +
                                     TypeName(item),
                                 Cat::Building);
            continue;
        }
        auto type = GenericOpening::ParseOpeningType(item.type ? *item.type : std::string());
        std::vector<engine::Vector3> positions =
            GetPointsWorldPositionList(item.normalizedPositions);
        // One item can hold several placements, and each point becomes an opening of its own with
        // the item's sizes. With three points but two directions, three openings enter the list
        // handed to the rooms and the shell, while just the first two get an object.
        for (size_t i = 0; i < positions.size(); ++i) {
            GenericOpening go(type, positions[i], item);
            openings->push_back(go);
            // GetPointsWorldPositionList yields one world point per stored point, so i fits both
            // lists, and reaching this line means that normalizedPositions is set.
            if (item.directions && i < item.directions->size()) {
                if (auto* built =
                        BuildOpening((*item.normalizedPositions)[i], (*item.directions)[i], go))
                    allOpenings.emplace_back(built);
            }
        }
    }
    // Indices count the items of the kind, as in the lists of GetOutsideSpaces and GetRoomSpaces.
    size_t ofKind = 0;
    for (const auto& item : *floorData.spaces) {
        if (!IsOneOf(item, {ItemType::Outside})) continue;
        // The count advances before the checks that may refuse the item, which keeps it in step
        // with the filtered list. If the second of three outside areas is refused,
        // outsideItemIndices ends up as 0 and 2.
        const size_t index = ofKind++;
        if (!ItemIsFinite(item)) {
            RCLogger::LogWarning(
                "[FloorController] skipped an outside area with a number that is "
                "not finite",
                Cat::Building);
            continue;
        }
        if (auto* built = BuildOusideSpace(item)) {
            allOutsideSpaces.emplace_back(built);
            outsideItemIndices.push_back(index);
        }
    }
    // Rooms are numbered separately from outside areas, so the count starts again.
    ofKind = 0;
    for (const auto& item : *floorData.spaces) {
        if (!IsOneOf(item, {ItemType::Room})) continue;
        const size_t index = ofKind++;
        if (!ItemIsFinite(item)) {
            RCLogger::LogWarning(
                "[FloorController] skipped a room with a number that is not finite", Cat::Building);
            continue;
        }
        if (auto* built = BuildRoom(item, openings)) {
            // The space and its index are pushed together, so position k in one list belongs to
            // position k in the other.
            allRoomSpaces.emplace_back(built);
            roomItemIndices.push_back(index);
        }
    }

    // The cached grid serves this call alone. Resetting it makes later conversions look the grid
    // up again instead of using a pointer whose object may be gone by then.
    buildGrid_ = nullptr;
    if (!building) return;
    building->buildSettings = buildSettings;
    building->SetOpenings(openings);
    building->Generate(allRoomSpaces);
    if (!roof) return;
    roof->buildSettings = buildSettings;
    // The outline exists only if the shell produced one; without it the roof is neither generated
    // nor rendered.
    if (const auto& outer = building->BuildingContoursOuter()) {
        // The last argument is the inverse of renderRoof: true asks for the flat slab of a storey
        // that has another above it.
        roof->GenerateFromWalls(*outer, building->RoomsContours(), !renderRoof);
        roof->Render();
    }
}

ProceduralRoom* FloorController::BuildRoom(const DataModel::FloorMapItem& room,
                                           const ProceduralSpace::OpeningList& openings) {
    RCLogger::Log("Build Room", Cat::Floormap);
    std::vector<engine::Vector3> points = GetPointsWorldPositionList(room.normalizedPositions);
    // These checks run before the template is instantiated, so a refused room leaves no object in
    // the scene. Too few points and points in one line are refused silently; the corner limit
    // logs.
    if (points.size() < 3 || TooManyCorners(points.size(), "a room") ||
        Maths::MathUtils::PointsAreInLine(points))
        return nullptr;
    engine::GameObject* go = engine::Instantiate(proceduralRoomPrefab, roomsContainer.get());
    auto* space = go ? go->GetComponent<ProceduralRoom>() : nullptr;
    if (!space) return nullptr;
    // The fields are filled before Generate runs, and the points are moved into it, so they cannot
    // be read afterwards.
    space->roomVertexColor = engine::Color(1, 1, 1, 1);
    space->addMeshColliders = true;
    space->openings = openings;
    space->buildSettings = buildSettings;
    space->Generate(std::move(points));
    return space;
}

ProceduralOutside* FloorController::BuildOusideSpace(const DataModel::FloorMapItem& outsideSpace) {
    RCLogger::Log("Build Outside space", Cat::Floormap);
    std::vector<engine::Vector3> points =
        GetPointsWorldPositionList(outsideSpace.normalizedPositions);
    // The refusals match those of BuildRoom. Unlike a room, the space created below is given no
    // openings.
    if (points.size() < 3 || TooManyCorners(points.size(), "an outside area") ||
        Maths::MathUtils::PointsAreInLine(points))
        return nullptr;
    engine::GameObject* go = engine::Instantiate(proceduralOutsidePrefab, roomsContainer.get());
    auto* space = go ? go->GetComponent<ProceduralOutside>() : nullptr;
    if (!space) return nullptr;
    space->roomVertexColor = engine::Color(1, 1, 1, 1);
    space->addMeshColliders = true;
    space->buildSettings = buildSettings;
    space->Generate(std::move(points));
    return space;
}

// The stored point is ignored: the position comes from go.worldPos, which is already converted.
ProceduralOpening* FloorController::BuildOpening(const engine::Vector3&,
                                                 const engine::Vector3& direction,
                                                 const GenericOpening& go) {
    engine::GameObject* obj = engine::Instantiate(proceduralOpeningPrefab, openingsContainer.get());
    auto* opening = obj ? obj->GetComponent<ProceduralOpening>() : nullptr;
    if (!opening) return nullptr;
    engine::Transform* t = obj->transform();
    // The stored point marks one end of the opening, so the object moves half a width along the
    // direction. With worldPos (2, 0, 3), direction (1, 0, 0) and width 0.8 it lands at (2.4, 0,
    // 3). This is a local position, so it matches world x and z only while the container has no
    // shift, turn or scale there; the height comes from the parent.
    t->localPosition = {go.worldPos.x + direction.x * go.width * 0.5f, 0.0f,
                        go.worldPos.z + direction.z * go.width * 0.5f};
    // The right-hand rotation applies first and aims local forward along the direction. The
    // quarter turn about the up axis then points forward across the opening and leaves local x on
    // the direction's line.
    t->localRotation = engine::AngleAxis(90.0f, engine::Vec3::up) *
                       engine::LookRotation(direction, engine::Vec3::up);
    // The window thickness serves doors too in the built storeys.
    opening->buildSettings = buildSettings;
    opening->Generate(go, buildSettings.wallsHeight, buildSettings.windowsThickness);
    return opening;
}

std::vector<engine::Vector3> FloorController::GetPointsWorldPositionList(
    const DataModel::List<engine::Vector3>& normalizedPositions) const {
    std::vector<engine::Vector3> out;
    if (!normalizedPositions) return out;
    // Outside BuildFloor the cached pointer is null, so the grid is looked up once for this call.
    const Grid* grid = buildGrid_ ? buildGrid_ : GetGrid();
    out.reserve(normalizedPositions->size());
    // Only x and y of a stored point count; its z is dropped.
    for (const auto& p : *normalizedPositions) out.push_back(grid->GetWorldPosition({p.x, p.y}));
    return out;
}

// The last fallback is a static object, so the result is not null, and GetPointsWorldPositionList
// relies on that when it dereferences without a test.
const Grid* FloorController::GetGrid() const {
    if (grid) return grid.get();
    if (const Grid* g = Grid::Find()) return g;
    return &DefaultGrid();
}

Grid& FloorController::DefaultGrid() {
    static Grid fallback;
    // The comma expression turns the set-up call into a static initialiser, so it runs on the
    // first call only. Changes made through the returned reference stay for the rest of the
    // program.
    static const bool applied = (fallback.ApplySceneDefaults(), true);
    (void)applied;
    return fallback;
}

// Empties the lists before the objects go, then destroys whatever sits under the two containers,
// listed or not. modulesContainer, levelData and buildSettings are left as they are.
void FloorController::Clear() {
    allRoomSpaces.clear();
    allOpenings.clear();
    allOutsideSpaces.clear();
    roomItemIndices.clear();
    outsideItemIndices.clear();
    for (auto* container : {roomsContainer.get(), openingsContainer.get()}) {
        if (!container) continue;
        for (int i = 0; i < container->childCount(); ++i)
            engine::Destroy(container->GetChild(i)->gameObject());
    }
    if (building) building->Clear(false, false, true);
    if (roof) roof->Clear(false, false, true);
}

std::vector<SpaceMaterialController*> FloorController::GetSpaceMaterialControllers() const {
    std::vector<SpaceMaterialController*> out;
    for (const auto* list : {&allRoomSpaces, &allOutsideSpaces})
        for (const auto& space : *list)
            if (space)
                if (auto* c = space->GetComponent<SpaceMaterialController>()) out.push_back(c);
    RCLogger::Log("GetRoomMaterialControllers list " + std::to_string(out.size()), Cat::Interior);
    return out;
}

BuildingMaterialController* FloorController::GetBuildingMaterialController() const {
    RCLogger::Log(
        std::string("GetBuildingMaterialController:") +
            (buildingMaterialController ? buildingMaterialController->gameObject()->name : "null"),
        Cat::Building);
    return buildingMaterialController.get();
}

}  // namespace Corvane::Designer
