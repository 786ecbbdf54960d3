/*
 * Arranges children in equal cells. One column count feeds both the placement and the preferred
 * size, so the two agree on the number of rows. A flexible grid takes that count from its current
 * width, so its preferred height holds only for that width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int GridLayoutGroup::ColumnCount(int childCount) const {
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up so that the rows hold every child: 7 children in 3 rows give (7 + 2) / 3 =
            // 3 columns.
            return std::max(1, (childCount + rows - 1) / rows);
        }
        case Constraint::Flexible:
            break;
    }
    RectTransform* rt = rectTransform();
    float step = cellSize.x + spacing.x;
    // A step of zero cannot be divided by, and a negative one gives no usable count; all children
    // then share one row.
    if (!rt || step <= 0.0f) return std::max(1, childCount);
    float inner = rt->size().x - padding.horizontal();
    // The last column needs no spacing after it; the slack absorbs float error.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / step)));
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto kids = LayoutChildren();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int cols = ColumnCount(n);
    // With fewer children than columns, only the cells in use are aligned: 2 children in 5 columns
    // form a block 2 cells wide.
    int usedCols = std::min(cols, n);
    int rows = (n + cols - 1) / cols;
    Vector2 block(
        static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    Vector2 size = rt->size();
    Vector2 inner(size.x - padding.horizontal(), size.y - padding.vertical());
    // A block wider than the inner area makes the difference negative, so any factor above 0
    // shifts it left past the padding.
    float x0 = padding.left + (inner.x - block.x) * HorizontalFactor(childAlignment);
    float y0 = padding.top + (inner.y - block.y) * VerticalFactor(childAlignment);
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        Place(kids[i], x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
              y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size());
    Vector2 out(padding.horizontal(), padding.vertical());
    if (n == 0) return out;
    int cols = std::min(ColumnCount(n), n);
    int rows = (n + ColumnCount(n) - 1) / ColumnCount(n);
    out.x += static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    out.y += static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    return out;
}

}  // namespace engine::ui
