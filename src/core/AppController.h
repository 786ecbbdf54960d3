#pragma once

#include <string>

#include "core/BuildSettings.h"
#include "core/GameEditorEvents.h"
#include "core/RoofConfig.h"
#include "data/FloorMapRecords.h"
#include "data/ModuleDataModels.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace Corvane::Designer {

// The one application-wide component of the editor and of scenes that show a building: the
// application state, the current building settings (a build takes one copy of them and hands it
// to the generators), and the module list.
class AppController : public engine::Behaviour {
  public:
    enum class States { Idle = 0, Draw = 1, PreviewBuilding = 2, PlayMode = 3 };
    using RoofType = Designer::RoofType;
    using RoofConfig = Designer::RoofConfig;

    static inline AppController* Instance = nullptr;
    // Raised on every write of the state, also when the value does not change.
    static inline engine::Event<States> OnAppStateChange;

    Data::ModuleDataModels::ModuleList backendModuleList;
    float wallsHeight = DefaultBuildSettings.wallsHeight;
    float doorsHeight = DefaultBuildSettings.doorsHeight;
    float interiorWallThickness = DefaultBuildSettings.interiorWallThickness;
    float exteriorWallThickness = DefaultBuildSettings.exteriorWallThickness;
    float windowsThickness = DefaultBuildSettings.windowsThickness;
    float doorsThickness = DefaultBuildSettings.doorsThickness;
    int selectedTexture = DefaultBuildSettings.selectedTexture;
    RoofConfig roof = DefaultBuildSettings.roof;
    States currentState = States::Idle;

    States State() const { return currentState; }
    void SetState(States value);

    // One copy of the current building settings, taken when a build starts and passed down to
    // the generators.
    BuildSettings CurrentBuildSettings() const;
    DataModel::BuildingSettings GetBuildingSettings() const;
    // Takes over stored settings. A stored roof type outside 0..2 reads as a flat roof.
    void SetFloorMapSettings(const DataModel::BuildingSettings& s);
    // The module whose template is `name` (also with "(CLone)" after it), or an empty module.
    Data::ModuleDataModels::Module GetModuleByPrefab(const std::string& name) const;

    void ReFocusCamera();
    void OnGetModules(const Data::ModuleDataModels::ModuleList& list);
    void OnFileLoaded(Events::GameEditorEvents::FileType fileType);
    void DelayedFocus();
    void OnRequestButtonActionHandler(Events::GameEditorEvents::Action action, bool active);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Corvane::Designer
