#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

// The building designer's entry, which has no scene yet: its button does nothing.
class BuildingDesignerButton : public engine::Behaviour {
  public:
    // The button on this object when left empty.
    engine::Ref<engine::ui::Button> btn;

    void Start() override;
};
