#pragma once

#include "core/GameEditorEvents.h"
#include "engine/core/Component.h"
#include "ui/menus/CameraEvents.h"

namespace engine::ui {
class Button;
}

namespace Corvane::Designer::UI {

// A button that raises an editor action and/or a camera action, with active = true, on click.
class ActionButton : public engine::Behaviour {
  public:
    bool genericAction = false;
    Events::GameEditorEvents::Action action = Events::GameEditorEvents::Action::Help;
    bool cameraAction = false;
    Cameras::CameraEvents::CameraAction camAction =
        Cameras::CameraEvents::CameraAction::SwitchPerspective;
    engine::Ref<engine::ui::Button> btn;

    void Awake() override;
    void Start() override;
    void OnClick();
};

}  // namespace Corvane::Designer::UI
