#pragma once

#include "core/GameEditorEvents.h"
#include "engine/core/Component.h"
#include "ui/menus/CameraEvents.h"

namespace Tovrin {

class UIButton;

// Raises its editor action (active = true) whenever the UIButton on its object switches on or
// off, and its camera action when it switches on.
class MyActionButton : public engine::Behaviour {
  public:
    bool genericAction = false;
    Corvane::Events::GameEditorEvents::Action action =
        Corvane::Events::GameEditorEvents::Action::Help;
    bool cameraAction = false;
    Corvane::Designer::Cameras::CameraEvents::CameraAction camAction =
        Corvane::Designer::Cameras::CameraEvents::CameraAction::SwitchPerspective;
    // The UIButton on this object when left empty.
    engine::Ref<UIButton> btn;
    bool iswall = false;

    void Awake() override;
    void Start() override;

  private:
    void OnSwitchedOn();
    void OnSwitchedOff();
};

}  // namespace Tovrin
