/*
 * Switches a button between on and off and keeps one button on per group. A user click goes
 * through Click, which picks the on or off method from `currentStatus`; that method sets the
 * status, plays the effects and then raises the event. The group's SelectedButton is the state the
 * buttons share.
 */
#include "ui/menus/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/menus/PenalBehave.h"
#include "ui/menus/ToggleGp.h"

namespace Tovrin {

void UIButton::Awake() {
    if (engine::Transform* parent = transform()->parent()) {
        tg = parent->gameObject()->GetComponent<ToggleGp>();
        if (!tg && parent->parent()) tg = parent->parent()->gameObject()->GetComponent<ToggleGp>();
    }
    if (currentStatus && tg) tg->SelectedButton = this;
    button = GetComponent<engine::ui::Button>();
    if (button) button->onClick.Add(this, &UIButton::ButtonClicked);
}

void UIButton::Click(void (UIButton::*on)(), void (UIButton::*off)()) {
    // The selected button of a group ignores a click while it is on, so clicking cannot leave the
    // group without a choice.
    if (tg && tg->SelectedButton.get() == this && currentStatus) return;
    if (currentStatus)
        (this->*off)();
    else
        (this->*on)();
    // The status is read afresh because the call above has just changed it.
    if (tg && currentStatus) {
        if (UIButton* previous = tg->SelectedButton.get()) previous->itOff();
        tg->SelectedButton = this;
    }
}

void UIButton::ButtonClicked() {
    Click(&UIButton::itOn, &UIButton::itOff);
}

void UIButton::ButtonClickedWithoutEffect() {
    Click(&UIButton::itOnWithoutEffect, &UIButton::itOffWithoutEffect);
}

void UIButton::PlayEffects(bool on) {
    // Iterates over a copy, so an effect that edits `allEffectedUI` cannot invalidate the loop.
    const auto effects = allEffectedUI;
    for (const auto& effect : effects) {
        if (!effect) continue;
        if (on)
            effect->OnStatusTrue();
        else
            effect->OnStatusFalse();
    }
}

void UIButton::itOn() {
    itOnEffect();
    OnEffectTrue.Invoke();
}

void UIButton::itOff() {
    itOffEffect();
    OnEffectOff.Invoke();
}

void UIButton::itOnEffect() {
    currentStatus = true;
    PlayEffects(true);
}

void UIButton::itOffEffect() {
    currentStatus = false;
    PlayEffects(false);
}

void UIButton::onOff(bool b) {
    if (b) {
        itOn();
        if (button) button->interactable = true;
    } else {
        if (button) button->interactable = false;
        itOff();
    }
}

}  // namespace Tovrin
