/*
 * Divides the width of its own rectangle evenly among a fixed number of columns, once at start-up,
 * and leaves the layout group to place the cards.
 */
#include "editor/DynamicGrid.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/DeviceTypeResolutionCheck.h"

namespace Corvane::Designer {

void DynamicGrid::Start() {
    if (Tovrin::DeviceTypeResolutionCheck::isTab) numCells = 3;
    if (!grid) grid = GetComponent<engine::ui::GridLayoutGroup>();
    if (!grid) return;
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = numCells;
    auto* rt = GetComponent<engine::ui::RectTransform>();
    const float ownWidth = rt ? rt->rect().width : 0.0f;
    // Three gaps lie between four columns: 430 wide with spacing 10 leaves 400, so cells are 100
    // wide.
    width = ownWidth - spacing * static_cast<float>(numCells - 1);
    const float cell = width / static_cast<float>(numCells);
    grid->cellSize = {cell, cell * kCellAspect};
    grid->spacing.x = spacing;
}

}  // namespace Corvane::Designer
