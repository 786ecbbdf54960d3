/*
 * Keeps the hover, press and selection flags of a control and derives its state and tint from them
 * on demand. Pointer and selection events set or clear the flags; a left press also asks the
 * EventSystem to select the object, and selected_ follows through OnSelect and OnDeselect. Each
 * instance sits in a shared registry from construction to destruction, which allSelectables reads.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

// Never freed: selectables may still be torn down after static destruction at exit.
ComponentRegistry& Selectables() {
    static auto* registry = new ComponentRegistry();
    return *registry;
}

}  // namespace

Selectable::Selectable() {
    Selectables().Add(this);
}

Selectable::~Selectable() {
    Selectables().Remove(this);
}

std::vector<Selectable*> Selectable::allSelectables() {
    return Selectables().Live<Selectable>();
}

void Selectable::Awake() {
    UIBehaviour::Awake();
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    // The selection is given up only while the event system still names this object, so another
    // control's selection is left alone.
    if (selected_ && EventSystem::current &&
        EventSystem::current->currentSelectedGameObject() == gameObject())
        EventSystem::current->SetSelectedGameObject(nullptr);
    selected_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsDestroyRequested() &&
           CanvasGroup::InteractableInHierarchy(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order ranks the flags: a selected control under the pointer shows Selected, not
    // Highlighted, and one that stops being interactable during a press shows Disabled.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            return colors.normalColor;
        case SelectionState::Highlighted:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        case SelectionState::Selected:
            return colors.selectedColor;
        case SelectionState::Disabled:
            return colors.disabledColor;
    }
    return colors.normalColor;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even when not interactable, so a control that becomes interactable under a resting
    // pointer is highlighted at once.
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
    if (EventSystem::current) EventSystem::current->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerUp(PointerEventData&) {
    // There is no interactable test here, so a control switched off during a press does not stay
    // pressed.
    pointerDown_ = false;
}

void Selectable::OnSelect() {
    selected_ = true;
}

void Selectable::OnDeselect() {
    selected_ = false;
}

}  // namespace engine::ui
