/*
 * Gives the tween base its image and, with effectRayCast set, ties raycasts to the on state.
 */
#include "ui/menus/ColorChange.h"

#include "engine/ui/Image.h"

namespace Tovrin {

void ColorChange::Awake() {
    Found(image);
}

engine::ui::Graphic* ColorChange::Target() {
    return Found(image);
}

void ColorChange::Switched(engine::ui::Graphic& target, bool on) {
    if (effectRayCast) target.raycastTarget = on;
}

}  // namespace Tovrin
