#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Button;
}

namespace Tovrin {

class PenalBehave;
class ToggleGp;

// A two-state button: each switch plays its effects in order and raises its event. Buttons
// under one ToggleGp (on the parent or the grandparent) act as radio buttons.
class UIButton : public engine::Behaviour {
  public:
    bool currentStatus = false;
    engine::Event<> OnEffectTrue;
    engine::Event<> OnEffectOff;
    std::vector<engine::Ref<PenalBehave>> allEffectedUI;
    engine::Ref<ToggleGp> tg;
    engine::Ref<engine::ui::Button> button;

    void Awake() override;

    void ButtonClicked();
    void ButtonClickedWithoutEffect();
    void itOn();
    void itOff();
    void itOnWithoutEffect() { itOn(); }
    void itOffWithoutEffect() { itOff(); }
    // Effects only, no event.
    void itOnEffect();
    void itOffEffect();
    // On and interactable, or off and not interactable.
    void onOff(bool b);

  private:
    void Click(void (UIButton::*on)(), void (UIButton::*off)());
    void PlayEffects(bool on);
};

}  // namespace Tovrin
