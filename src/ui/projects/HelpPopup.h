#pragma once

#include "core/GameEditorEvents.h"
#include "ui/projects/BaseStaticPopup.h"

// The help panel, switched on and off by the Help button action.
class HelpPopup : public Corvane::Designer::BaseStaticPopup {
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnButtonAction(Corvane::Events::GameEditorEvents::Action action, bool active);
};
