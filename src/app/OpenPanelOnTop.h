#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "ui/menus/GenericLeftMenu.h"

namespace Tovrin {

// Side panels that share a canvas each bring their chips along; the one that is open is raised
// over the others, so that no other panel's chip shows through it.
class OpenPanelOnTop : public engine::Behaviour {
  public:
    struct Panel {
        engine::Ref<Corvane::Designer::UI::GenericLeftMenu> menu;
        // The panel's root among its canvas's children.
        engine::Ref<engine::Transform> root;
    };
    std::vector<Panel> panels;

    void LateUpdate() override;
};

}  // namespace Tovrin
