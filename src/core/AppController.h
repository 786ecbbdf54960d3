#pragma once

#include <string>

#include "core/GameEditorEvents.h"
#include "data/FloorMapRecords.h"
#include "data/ModuleDataModels.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace Corvane::Designer {

// The one application-wide component of the editor and of scenes that show a building: the
// application state, the current building settings every generator reads, and the module list.
class AppController : public engine::Behaviour {
  public:
    enum class States { Idle = 0, Draw = 1, PreviewBuilding = 2, PlayMode = 3 };
    enum class RoofType { Flat = 0, Hipped = 1, Gabled = 2 };

    struct RoofConfig {
        RoofType type = RoofType::Flat;
        float thickness = 0.2f;
        float overhang = 0.2f;
        engine::Color color{0, 0, 0, 0};

        RoofConfig() = default;
        RoofConfig(RoofType t, float thick, float over)
            : type(t), thickness(thick), overhang(over) {}
        RoofConfig(RoofType t, float thick, float over, engine::Color c)
            : type(t), thickness(thick), overhang(over), color(c) {}
    };

    static inline AppController* Instance = nullptr;
    // Raised on every write of the state, also when the value does not change.
    static inline engine::Event<States> OnAppStateChange;

    Data::ModuleDataModels::ModuleList backendModuleList;
    float wallsHeight = 3.0f;
    float doorsHeight = 2.5f;
    float interiorWallThickness = 0.05f;
    float exteriorWallThickness = 0.1f;
    float windowsThickness = 0.06f;
    float doorsThickness = 0.06f;
    int selectedTexture = 0;
    RoofConfig roof;
    States currentState = States::Idle;

    States State() const { return currentState; }
    void SetState(States value);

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
