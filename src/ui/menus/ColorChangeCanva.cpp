/*
 * Gives the tween base its canvas group, switching interaction and raycast blocking together with
 * the on state.
 */
#include "ui/menus/ColorChangeCanva.h"

#include "engine/ui/CanvasGroup.h"

namespace Tovrin {

void ColorChangeCanva::Start() {
    Found(canvasGroup);
}

engine::ui::CanvasGroup* ColorChangeCanva::Target() {
    return Found(canvasGroup);
}

void ColorChangeCanva::Switched(engine::ui::CanvasGroup& target, bool on) {
    target.interactable = on;
    target.blocksRaycasts = on;
}

}  // namespace Tovrin
