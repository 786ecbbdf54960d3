#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class GridLayoutGroup;
}

namespace Corvane::Designer {

// Sizes the cells of a card grid once at start-up so that `numCells` columns fill its width
// (three on tablets); cells are slightly taller than wide.
class DynamicGrid : public engine::Behaviour {
  public:
    static constexpr float kCellAspect = 1.0686538f;

    int numCells = 4;
    float spacing = 10.0f;
    // The width left to the cells once the gaps are taken off.
    float width = 0.0f;
    // The grid layout on this object when left empty.
    engine::Ref<engine::ui::GridLayoutGroup> grid;

    void Start() override;
};

}  // namespace Corvane::Designer
