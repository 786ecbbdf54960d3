#pragma once

#include <vector>

#include "building/BuildingMaterialController.h"
#include "building/GenericOpening.h"
#include "building/ProceduralBuilding.h"
#include "building/ProceduralOpening.h"
#include "building/ProceduralOutside.h"
#include "building/ProceduralRoofTop.h"
#include "building/ProceduralRoom.h"
#include "building/SpaceMaterialController.h"
#include "core/BuildSettings.h"
#include "data/FloorMapRecords.h"
#include "editor/Grid.h"
#include "engine/core/GameObject.h"

namespace Corvane::Designer {

// Builds one saved storey in 3D: its rooms, outside areas and door/window objects from the
// templates, then the storey's shell and roof. One per storey, placed at the storey's height.
class FloorController : public engine::Behaviour {
  public:
    engine::Template proceduralRoomPrefab;
    engine::Template proceduralOutsidePrefab;
    engine::Template proceduralOpeningPrefab;
    engine::Ref<ProceduralBuilding> building;
    engine::Ref<ProceduralRoofTop> roof;
    engine::Ref<BuildingMaterialController> buildingMaterialController;
    engine::Ref<engine::Transform> roomsContainer;
    engine::Ref<engine::Transform> openingsContainer;
    engine::Ref<engine::Transform> modulesContainer;
    // The grid stored points are placed by, when the scene set-up hands it over.
    engine::Ref<Grid> grid;
    std::vector<engine::Ref<ProceduralSpace>> allRoomSpaces;
    std::vector<engine::Ref<ProceduralOpening>> allOpenings;
    std::vector<engine::Ref<ProceduralSpace>> allOutsideSpaces;
    // Where each of allRoomSpaces / allOutsideSpaces stands in levelData's GetRoomSpaces() /
    // GetOutsideSpaces(): skipped items leave gaps.
    std::vector<size_t> roomItemIndices;
    std::vector<size_t> outsideItemIndices;
    DataModel::FloorMapLevel levelData;
    // The building settings the storey was last built with.
    BuildSettings buildSettings;

    const DataModel::FloorMapLevel& LevelData() const { return levelData; }

    // renderRoof: the configured roof (top storey); otherwise a flat slab. Items with a point
    // or a size that is not a finite number, and areas of more than MaxSpaceCorners corners,
    // are skipped and logged. Built with the application
    // controller's settings as they are when the call starts (the defaults without one).
    void BuildFloor(const DataModel::FloorMapLevel& floorData, bool renderRoof);
    // The same with the given settings, which every part of the storey is built with.
    void BuildFloor(const DataModel::FloorMapLevel& floorData, bool renderRoof,
                    const BuildSettings& settings);
    ProceduralRoom* BuildRoom(const DataModel::FloorMapItem& room,
                              const ProceduralSpace::OpeningList& openings);
    ProceduralOutside* BuildOusideSpace(const DataModel::FloorMapItem& outsideSpace);
    ProceduralOpening* BuildOpening(const engine::Vector3& normPos,
                                    const engine::Vector3& direction, const GenericOpening& go);
    std::vector<engine::Vector3> GetPointsWorldPositionList(
        const DataModel::List<engine::Vector3>& normalizedPositions) const;
    // `grid` when set, else the scene's snapping grid, else DefaultGrid().
    const Grid* GetGrid() const;
    // A grid with the shipped scene's values, for scenes without one.
    static Grid& DefaultGrid();
    void Clear();
    // The material controllers of the rooms, then of the outside areas, in build order; spaces
    // whose template carries none are left out.
    std::vector<SpaceMaterialController*> GetSpaceMaterialControllers() const;
    BuildingMaterialController* GetBuildingMaterialController() const;

    // Whether every number of the item can be built from.
    static bool ItemIsFinite(const DataModel::FloorMapItem& item);
    // Rooms and outside areas with more corners are skipped and logged: a hand-drawn room has a
    // few dozen, while one of thousands that cross each other would take minutes to tessellate.
    static constexpr size_t MaxSpaceCorners = 500;

  private:
    const Grid* buildGrid_ = nullptr;
};

}  // namespace Corvane::Designer
