#include "app/FloorMapMenuPlacement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

namespace ui = engine::ui;

namespace {
// A phone's width in interface units, held upright.
constexpr float kPhoneWidth = 480.0f;
}  // namespace

void FloorMapMenuPlacement::Place() {
    auto* rt = GetComponent<ui::RectTransform>();
    const engine::Transform* parent = transform()->parent();
    const auto* area = parent ? parent->GetComponent<ui::RectTransform>() : nullptr;
    if (!rt || !area) return;
    const engine::Vector2 size = area->rect().size();
    if (IsTall(size.x, size.y)) {
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {1.0f, 0.0f};
        // A faded sheet (the menu while the building is previewed) on a phone's width would
        // lie over what the preview shows: it waits below the screen instead.
        const auto* group = GetComponent<ui::CanvasGroup>();
        const bool away = hideFadedOnPhone && size.x < kPhoneWidth && group && group->alpha < 1.0f;
        rt->pivot = {0.5f, away ? 1.0f : 0.0f};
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
