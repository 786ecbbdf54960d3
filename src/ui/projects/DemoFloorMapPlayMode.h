#pragma once

#include <random>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
class Dropdown;
}  // namespace engine::ui

// A showcase of saved projects: the list offers every project after its placeholder option,
// and the button builds the chosen one as a building somewhere near the centre.
class DemoFloorMapPlayMode : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Dropdown> dp;
    engine::Ref<engine::ui::Button> loadBtn;
    // A building holder with a FloorMapLoadByName, a FloorMapReader and an AppController.
    engine::Template prefab;
    // Where the placements and turns come from.
    std::mt19937 random{std::random_device{}()};

    void Start() override;
    // The building made, or null for the placeholder option.
    engine::GameObject* OnClickLoad();
};
