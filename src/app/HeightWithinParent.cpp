/*
 * Refits a column's row spacing to its parent's height on waking and on every update, so it
 * follows a resized parent both ways.
 */
#include "app/HeightWithinParent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

void HeightWithinParent::Fit() {
    auto* group = GetComponent<engine::ui::VerticalLayoutGroup>();
    const engine::Transform* parent = transform()->parent();
    const auto* area = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!group || !area) return;
    // Kept from the first fit only, since later the group's spacing is the one set below.
    if (spacing_ < 0.0f) spacing_ = group->spacing;
    const int gaps = std::max(1, static_cast<int>(group->LayoutChildren().size()) - 1);
    // The column's height at the spacing it was made with.
    const float made =
        group->PreferredSize().y + (spacing_ - group->spacing) * static_cast<float>(gaps);
    const float over = made - area->rect().height;
    // Four gaps of 20 that stand 40 too tall shrink to 10 each.
    const float spacing = std::max(0.0f, spacing_ - std::max(0.0f, over) / gaps);
    if (group->spacing != spacing) group->spacing = spacing;
}

}  // namespace Tovrin
