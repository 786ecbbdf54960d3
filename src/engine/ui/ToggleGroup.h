#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class Toggle;

// Radio behaviour for the toggles that joined it (Toggle::SetGroup).
class ToggleGroup : public Behaviour {
  public:
    // When false, the toggle that is on cannot be switched off by clicking it.
    bool allowSwitchOff = false;

    // Switches every other toggle of the group off (with notification).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // The first toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
