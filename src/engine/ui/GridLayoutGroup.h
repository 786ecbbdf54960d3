#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in rows of equal cells, filled left to right from the top row; every child gets the
// cell size. The number of columns is constraintCount (FixedColumnCount), follows from
// constraintCount rows (FixedRowCount), or is as many as fit the width (Flexible). The block of
// cells is aligned in the group by childAlignment.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    Vector2 PreferredSize() const override;

    // Columns for `childCount` children in the current width.
    int ColumnCount(int childCount) const;
};

}  // namespace engine::ui
