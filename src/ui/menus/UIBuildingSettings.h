#pragma once

#include "engine/core/Object.h"
#include "ui/menus/BuildingSettingsSliders.h"
#include "ui/menus/GenericLeftMenu.h"

namespace Corvane::Designer::UI {

// The building settings as a sliding side panel.
class UIBuildingSettings : public GenericLeftMenu, public BuildingSettingsSliders {
  public:
    static inline engine::Ref<UIBuildingSettings> instance;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Corvane::Designer::UI
