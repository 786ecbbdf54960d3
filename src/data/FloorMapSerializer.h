#pragma once

#include <string>

#include "core/GameEditorEvents.h"
#include "data/FloorMapRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Corvane::Designer {

class ControlPointsController;
class IObjectDrawer;
class MyUIFloorMapMenu;
class UIFloorsMenu;

// Owns the project in memory: turns the editor's items into the project text and back, and
// makes the objects of a new item (its control-point controller and its drawer).
class FloorMapSerializer : public engine::Behaviour {
  public:
    using Events = Corvane::Events::GameEditorEvents;

    engine::Template controlPointControllerPrefab;
    engine::Template roomControllerPrefab;
    engine::Template outsideControllerPrefab;
    engine::Template openingControllerPrefab;
    engine::Ref<engine::GameObject> roomsContainer;
    engine::Ref<engine::GameObject> openingsContainer;
    engine::Ref<engine::GameObject> controlPointsContainer;
    engine::Ref<engine::Transform> globalContainer;
    // `floors` null: no project is created or opened.
    DataModel::FloorMapV2 currentFloorMapFile;
    engine::Ref<MyUIFloorMapMenu> floorMapMenu;
    engine::Ref<UIFloorsMenu> floorsMenu;

    std::string GetFolderName() const { return "FloorMaps"; }
    std::string SerializeScene();
    std::string SerializeEmpty(const std::string& name);
    bool IsSceneEmpty() const;
    DataModel::FloorMapV2 DeserializeToScene(const std::string& text);

    bool IsProjectCreatedOrOpened(bool showAlert);
    ControlPointsController* CreateSequence();
    IObjectDrawer* CreateRoomController();
    IObjectDrawer* CreateOutsideController();
    IObjectDrawer* CreateOpeningController();

    void Clear(bool clearFloorsUI, bool clearFloorMapUI, bool clearScene);
};

}  // namespace Corvane::Designer
