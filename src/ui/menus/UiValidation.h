#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Selectable;
}

namespace Tovrin {

class UIButton;

// Keeps the editor's buttons usable only where they make sense: the 3D-only buttons in the 3D
// view, the drawing buttons in the 2D view, and the component list button only when there is a
// component.
class UiValidation : public engine::Behaviour {
  public:
    static inline const std::string kDisplayButtonTag = "DisplayBT";

    // The draw buttons of the opening entries of the floor-map menu. Installed by the menu.
    static inline std::function<std::vector<engine::ui::Selectable*>()> findOpeningDrawButtons;

    engine::Ref<UIButton> roof, wall, allview, createCompo, displayCompo, exitFromDraw;
    engine::Ref<engine::Transform> CompoHolder;
    // The draw buttons found by the last switch of view.
    std::vector<engine::Ref<engine::ui::Selectable>> allUIOpeningItem;

    void On3dActive();
    void On2dActive();
    void Update() override;
    void CheckCompo();

  private:
    void SetOpeningDrawButtons(bool interactable);
};

}  // namespace Tovrin
