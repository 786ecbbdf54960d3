/*
 * Forwards a UIButton's on and off switches to the editor and camera event buses, as chosen by the
 * two flags.
 */
#include "ui/menus/MyActionButton.h"

#include "engine/core/GameObject.h"
#include "ui/menus/UIButton.h"

namespace Tovrin {

using Corvane::Designer::Cameras::CameraEvents;
using Corvane::Events::GameEditorEvents;

void MyActionButton::Awake() {
    if (!btn) btn = GetComponent<UIButton>();
    // Without a button nothing is subscribed, so no action is ever raised.
    if (!btn) return;
    btn->OnEffectTrue.Add(this, &MyActionButton::OnSwitchedOn);
    btn->OnEffectOff.Add(this, &MyActionButton::OnSwitchedOff);
}

void MyActionButton::Start() {
    // An export button hides itself at start.
    if (genericAction && action == GameEditorEvents::Action::ExportFBX)
        gameObject()->SetActive(false);
}

void MyActionButton::OnSwitchedOn() {
    if (genericAction) GameEditorEvents::OnRequestButtonAction.Invoke(action, true);
    if (cameraAction) CameraEvents::OnRequestButtonAction.Invoke(camAction, true);
}

// The camera action is left out here, so a full on and off cycle raises it once.
void MyActionButton::OnSwitchedOff() {
    // A toggle action flips on every switch, so "off" raises it with true as well.
    if (genericAction) GameEditorEvents::OnRequestButtonAction.Invoke(action, true);
}

}  // namespace Tovrin
