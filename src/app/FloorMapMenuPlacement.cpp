#include "app/FloorMapMenuPlacement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

namespace ui = engine::ui;

void FloorMapMenuPlacement::Place() {
    auto* rt = GetComponent<ui::RectTransform>();
    const engine::Transform* parent = transform()->parent();
    const auto* area = parent ? parent->GetComponent<ui::RectTransform>() : nullptr;
    if (!rt || !area) return;
    const engine::Vector2 size = area->rect().size();
    if (IsTall(size.x, size.y)) {
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {1.0f, 0.0f};
        rt->pivot = {0.5f, 0.0f};
        rt->anchoredPosition = {0.0f, 0.0f};
        rt->sizeDelta = {
            0.0f, std::min(size.y - topInset, std::max(sheetMinHeight, size.y * sheetShare))};
    } else {
        rt->anchorMin = {1.0f, 0.0f};
        rt->anchorMax = {1.0f, 1.0f};
        rt->pivot = {1.0f, 0.5f};
        rt->anchoredPosition = {0.0f, -topInset * 0.5f};
        rt->sizeDelta = {sideWidth, -topInset};
    }
}

}  // namespace Tovrin
