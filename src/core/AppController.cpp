/*
 * Holds the building-wide dimensions, roof and application state, and publishes itself through
 * Instance so that room drawers can read current settings when they rebuild. Settings leave in two
 * forms, one for building geometry and one for saving, and return through SetFloorMapSettings.
 * Start subscribes to file and button events, which lead to a camera refocus or an FBX export, and
 * OnDestroy unsubscribes.
 */
#include "core/AppController.h"

#include "core/BuildOptions.h"
#include "core/FBXExporter.h"
#include "editor/RCInputs.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "ui/projects/UISaving.h"

namespace Corvane::Designer {

using Data::ModuleDataModels;
using Events::GameEditorEvents;

void AppController::SetState(States value) {
    // Stored before the event, so a listener that reads currentState already sees the new value.
    currentState = value;
    OnAppStateChange.Invoke(value);
}

// Returns a snapshot: a later change of wall height, for example, reaches a room only when that
// room rebuilds and asks again.
BuildSettings AppController::CurrentBuildSettings() const {
    BuildSettings s;
    s.wallsHeight = wallsHeight;
    s.doorsHeight = doorsHeight;
    s.interiorWallThickness = interiorWallThickness;
    s.exteriorWallThickness = exteriorWallThickness;
    s.windowsThickness = windowsThickness;
    s.doorsThickness = doorsThickness;
    s.selectedTexture = selectedTexture;
    s.roof = roof;
    return s;
}

DataModel::BuildingSettings AppController::GetBuildingSettings() const {
    DataModel::BuildingSettings s;
    s.wallsHeight = wallsHeight;
    s.doorsHeight = doorsHeight;
    s.interiorWallThickness = interiorWallThickness;
    s.exteriorWallThickness = exteriorWallThickness;
    s.windowsThickness = windowsThickness;
    s.doorsThickness = doorsThickness;
    s.selectedTexture = selectedTexture;
    // The record keeps the roof type as a plain number, which SetFloorMapSettings checks against
    // its range on the way back.
    s.roofType = static_cast<int>(roof.type);
    s.roofThickness = roof.thickness;
    s.roofOverhang = roof.overhang;
    return s;
}

// Only stores the values and raises no event, so existing geometry keeps its old dimensions until
// something requests a rebuild.
void AppController::SetFloorMapSettings(const DataModel::BuildingSettings& s) {
    wallsHeight = s.wallsHeight;
    doorsHeight = s.doorsHeight;
    interiorWallThickness = s.interiorWallThickness;
    exteriorWallThickness = s.exteriorWallThickness;
    windowsThickness = s.windowsThickness;
    doorsThickness = s.doorsThickness;
    selectedTexture = s.selectedTexture;
    roof.overhang = s.roofOverhang;
    roof.thickness = s.roofThickness;
    // Only three roof shapes exist; anything else in a file is taken as flat.
    roof.type =
        s.roofType >= 0 && s.roofType <= 2 ? static_cast<RoofType>(s.roofType) : RoofType::Flat;
}

ModuleDataModels::Module AppController::GetModuleByPrefab(const std::string& name) const {
    // The list may still be unset, for instance before the module request made in Start has been
    // answered.
    if (backendModuleList.modules) {
        for (const auto& m : *backendModuleList.modules)
            if (m.prefab == name || m.prefab + "(CLone)" == name) return m;
    }
    // No match gives a module built from empty strings rather than an error, so callers have to
    // check what they get.
    return ModuleDataModels::Module("", "");
}

void AppController::ReFocusCamera() {
    engine::CameraControllerRequests::OnFocusObject.Invoke(gameObject(), true);
}

void AppController::OnGetModules(const ModuleDataModels::ModuleList& list) {
    backendModuleList = list;
}

void AppController::OnFileLoaded(GameEditorEvents::FileType fileType) {
    if (fileType == GameEditorEvents::FileType::ScreenshotFile) return;
    // The refocus waits half a second after the load event instead of running inside it.
    Invoke([this] { DelayedFocus(); }, 0.5f);
}

void AppController::DelayedFocus() {
    ReFocusCamera();
}

void AppController::OnRequestButtonActionHandler(GameEditorEvents::Action action, bool) {
    if (action != GameEditorEvents::Action::ExportFBX) return;
    auto* saving = UI::UISaving::instance;
    // The export file is named after the current project file, so nothing is exported while there
    // is no such name.
    if (!saving || saving->CurrentFileName().empty()) return;
    const std::string name = saving->CurrentFileName();
    // In preview the finished building is looked up by its object name; in other states this
    // object is exported, with a different file name prefix.
    if (currentState == States::PreviewBuilding)
        FBXExporter::ExportScene("Building_" + name, engine::GameObject::Find("FinalBuilding"));
    else
        FBXExporter::ExportScene("Floor_" + name, gameObject());
}

void AppController::Awake() {
    // Set in Awake, ahead of this object's Start, because RoomController::Rebuild falls back to
    // default settings while Instance is null.
    Instance = this;
}

void AppController::Start() {
    ModuleDataModels::GetAllModules(
        [this](const ModuleDataModels::ModuleList& list) { OnGetModules(list); });
    // The state is tested just once here, so leaving play mode later does not add the refocus on
    // load.
    if (currentState != States::PlayMode)
        GameEditorEvents::OnFileLoaded.Add(this, &AppController::OnFileLoaded);
    GameEditorEvents::OnRequestButtonAction.Add(this, &AppController::OnRequestButtonActionHandler);
    engine::RenderSettings::fog = false;
}

void AppController::Update() {
    if (RCInputs::ResetCamera()) ReFocusCamera();
    if (engine::Input::GetKeyDown(engine::KeyCode::I) && BuildOptions::DEBUG_MODE) {
        if (auto* canvas = engine::FindObjectOfType<engine::ui::Canvas>())
            canvas->SetEnabled(!canvas->enabled());
    }
}

void AppController::OnDestroy() {
    GameEditorEvents::OnFileLoaded.Remove(this, &AppController::OnFileLoaded);
    GameEditorEvents::OnRequestButtonAction.Remove(this,
                                                   &AppController::OnRequestButtonActionHandler);
    // Cleared only if it still points here, so a controller that has since taken over stays
    // registered.
    if (Instance == this) Instance = nullptr;
}

}  // namespace Corvane::Designer
