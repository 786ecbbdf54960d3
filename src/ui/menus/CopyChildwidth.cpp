/*
 * Picks one descendant rectangle at start and copies its width and height onto this object's own
 * rectangle each frame.
 */
#include "ui/menus/CopyChildwidth.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

void CopyChildwidth::Start() {
    my = GetComponent<engine::ui::RectTransform>();
    myChild = nullptr;
    for (auto* rt : gameObject()->GetComponentsInChildren<engine::ui::RectTransform>()) {
        // The search can return this object's own rectangle, which would then copy itself.
        if (rt == my.get()) continue;
        myChild = rt;
        break;
    }
}

void CopyChildwidth::Update() {
    if (!my || !myChild) return;
    const engine::Vector2 size = myChild->size();
    my->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, size.x);
    my->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, size.y);
}

}  // namespace Tovrin
