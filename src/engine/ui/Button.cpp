/*
 * Invokes onClick for left clicks and direct presses, behind one interactable check.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) Press();
}

}  // namespace engine::ui
