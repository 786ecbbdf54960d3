/*
 * Turns a click on a button into requests on the editor's and the camera's action events.
 */
#include "ui/menus/ActionButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Corvane::Designer::UI {

using Events::GameEditorEvents;

void ActionButton::Awake() {
    if (!btn) btn = GetComponent<engine::ui::Button>();
    if (btn) btn->onClick.Add(this, &ActionButton::OnClick);
}

void ActionButton::Start() {
    // A button for FBX export hides its own object on start.
    if (genericAction && action == GameEditorEvents::Action::ExportFBX)
        gameObject()->SetActive(false);
}

void ActionButton::OnClick() {
    // With both flags set, one click raises the editor action first and then the camera action.
    if (genericAction) GameEditorEvents::OnRequestButtonAction.Invoke(action, true);
    if (cameraAction) Cameras::CameraEvents::OnRequestButtonAction.Invoke(camAction, true);
}

}  // namespace Corvane::Designer::UI
