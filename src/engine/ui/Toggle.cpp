/*
 * Keeps a toggle's state, its check mark and its group in step. Clicks and both setters end in
 * Set, which stores the state, lets the group switch the others off, and then fires the toggle's
 * own event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::OnEnable() {
    if (group_) group_->Register(this);
    UpdateGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) group_->Unregister(this);
}

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

ToggleGroup* Toggle::group() const {
    return group_.get();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (group_) group_->Unregister(this);
    group_ = Ref<ToggleGroup>(g);
    // While inactive the toggle only remembers the group; OnEnable registers it later.
    if (!g || !isActiveAndEnabled()) return;
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    // The one toggle on in a group that must keep one on stays on.
    if (!on && isOn_ && g && !g->allowSwitchOff && isActiveAndEnabled()) return;
    if (on == isOn_) return;
    // Stored before the group is told, so that listeners of the toggles going off already see this
    // one on.
    isOn_ = on;
    UpdateGraphic();
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (graphic) graphic->SetEnabled(isOn_);
}

}  // namespace engine::ui
