#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "ui/menus/BuildingSettingsSliders.h"

namespace Tovrin {

class UIButton;

// The app's building settings: the same sliders as the side panel, plus the choice of the
// exterior texture.
class MyUIBuildingSettings : public engine::Behaviour,
                             public Corvane::Designer::UI::BuildingSettingsSliders {
  public:
    static inline engine::Ref<MyUIBuildingSettings> instance;
    // The picker buttons of the texture sets, in the order of the sets; unset while there is no
    // picker.
    static inline std::function<std::vector<engine::Ref<UIButton>>()> textureButtons;

    // Carried only: the chosen set lives in the application controller.
    int selectedTexture = 0;

    void Awake() override;
    void OnDestroy() override;

    // Then presses the button of the controller's texture set, when there is one at that index.
    void SetValues() override;
    void OnTextureChange(int index);
};

}  // namespace Tovrin
