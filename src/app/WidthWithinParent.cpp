/*
 * On Awake and every frame, sets the panel's width to the smaller of its made width and the
 * parent's width less both margins, never below zero.
 */
#include "app/WidthWithinParent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

void WidthWithinParent::Fit() {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    const engine::Transform* parent = transform()->parent();
    const auto* area = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt || !area || rt->anchorMin.x != rt->anchorMax.x) return;
    if (width <= 0.0f) {
        width = rt->sizeDelta.x;
        pivot_ = rt->pivot.x;
    }
    const float room = area->rect().width - 2.0f * margin;
    const float fitted = std::max(0.0f, std::min(width, room));
    if (rt->sizeDelta.x != fitted) rt->sizeDelta.x = fitted;
    if (holdLeftEdge && fitted > 0.0f) {
        // Keeps pivot times width constant: 360 wide at pivot 0.5, narrowed to 300, gets 0.6, and
        // the left edge stays 180 from the anchor.
        const float pivot = pivot_ * width / fitted;
        if (rt->pivot.x != pivot) rt->pivot.x = pivot;
    }
}

}  // namespace Tovrin
