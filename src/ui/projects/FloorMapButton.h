#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

// Leaves for the plan editor through the project browser, which asks to save first.
class FloorMapButton : public engine::Behaviour {
  public:
    // The button on this object when left empty.
    engine::Ref<engine::ui::Button> btn;
    std::string sceneName = "FloorMapEditor";

    void Start() override;
};
