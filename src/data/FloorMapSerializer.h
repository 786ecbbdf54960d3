#pragma once

#include <any>
#include <string>

#include "core/GameEditorEvents.h"
#include "data/BaseSerializable.h"
#include "data/FloorMapRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Corvane::Designer {

class ControlPointsController;
class IObjectDrawer;
class MyUIFloorMapMenu;
class UIFloorsMenu;

// Owns the project in memory: turns the editor's items into the project text and back, and
// makes the objects of a new item (its control-point controller and its drawer). The scene shows
// one floor at a time; the others live only in currentFloorMapFile.
class FloorMapSerializer : public BaseSerializable {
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
    // Raised when a project text was read into the editor: another project, or the same one
    // anew.
    engine::Event<> OnProjectRead;

    std::string GetFolderName() const override;
    Events::FileType GetFileType() const override;
    // Brings the project in memory up to date from the menus and returns its text. Without an
    // open project the floors stay unset.
    std::string SerializeScene() override;
    std::string SerializeEmpty(const std::string& name) override;
    bool IsSceneEmpty() const override;
    bool IsProjectEmpty() const override;
    std::optional<std::string> ReadProblem(const std::string& text) const override;
    // Holds the read DataModel::FloorMapV2. A text that does not parse shows the "Error" alert
    // and its DataModel::JsonReadError reaches the caller, with the scene left as it was.
    std::any DeserializeToScene(const std::string& text) override;
    void DeserializeProjectUI(const DataModel::FloorMapV2& building);
    void DeserializeFloorMapUI(const std::string& uniqueId);
    void DeserializeFloorMapUI(const DataModel::FloorMapLevel& floor);
    // The first floor with that id, or an empty level (null id, null spaces).
    DataModel::FloorMapLevel GetFloorById(const std::string& id) const;

    bool IsProjectCreatedOrOpened(bool showAlert);
    ControlPointsController* CreateSequence();
    IObjectDrawer* CreateRoomController();
    IObjectDrawer* CreateOutsideController();
    IObjectDrawer* CreateOpeningController();

    void AddFloor();
    void RemoveFloor(const std::string& uniqueId);
    // A new floor with copies of the source floor's items and thumbnail. An unknown source is
    // refused; a source without a thumbnail gives a copy without one.
    void DuplicateFloor(const std::string& uniqueFloorId);

    void Clear(bool clearFloorsUI, bool clearFloorMapUI, bool clearScene);
    void OnRequestFloorActionHandler(Events::FloorAction action, const std::string& floorId);
    // Floor and project thumbnails after a project file was saved.
    void OnFileSaved(const std::string& fileName, Events::FileType fileType);

    void Awake() override;
    void OnDestroy() override;

  private:
    // The menus, looked up again when they were made after this component.
    MyUIFloorMapMenu* FloorMapMenu();
    UIFloorsMenu* FloorsMenu();
};

}  // namespace Corvane::Designer
