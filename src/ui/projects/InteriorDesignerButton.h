#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

// Leaves for the interior scene through the project browser, which asks to save first.
class InteriorDesignerButton : public engine::Behaviour {
  public:
    // The button on this object when left empty.
    engine::Ref<engine::ui::Button> btn;
    std::string sceneName = "InteriorDesigner";

    void Start() override;
};
