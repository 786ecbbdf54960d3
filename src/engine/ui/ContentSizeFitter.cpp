#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

void ContentSizeFitter::SetLayoutSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const LayoutGroup* group = nullptr;
    for (LayoutGroup* g : gameObject()->GetComponents<LayoutGroup>())
        if (!group && g->enabled()) group = g;
    if (!group) return;
    Vector2 pref = group->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(Axis::Horizontal, pref.x);
    if (verticalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(Axis::Vertical, pref.y);
}

}  // namespace engine::ui
