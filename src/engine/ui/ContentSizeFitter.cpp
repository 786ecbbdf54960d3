/*
 * Resizes a rectangle to its preferred size on the chosen axes, provided an enabled layout group
 * or text on the object gives it something to measure.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void ContentSizeFitter::SetLayoutSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    bool sized = false;
    for (LayoutGroup* g : gameObject()->GetComponents<LayoutGroup>()) sized |= g->enabled();
    for (Text* t : gameObject()->GetComponents<Text>()) sized |= t->enabled();
    if (!sized) return;
    // Measured once for both axes, so the height applied below is the one found before the width
    // changes.
    Vector2 pref = LayoutGroup::PreferredSizeOf(rt);
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(Axis::Horizontal, pref.x);
    if (verticalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(Axis::Vertical, pref.y);
}

}  // namespace engine::ui
