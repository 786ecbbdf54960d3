/*
 * Listens for editor button actions from Awake until OnDestroy and toggles the panel on Help,
 * ignoring other actions and the event's flag.
 */
#include "ui/projects/HelpPopup.h"

using Corvane::Events::GameEditorEvents;

void HelpPopup::Awake() {
    GameEditorEvents::OnRequestButtonAction.Add(this, &HelpPopup::OnButtonAction);
    BaseStaticPopup::Awake();
}

void HelpPopup::OnDestroy() {
    GameEditorEvents::OnRequestButtonAction.Remove(this, &HelpPopup::OnButtonAction);
}

void HelpPopup::OnButtonAction(GameEditorEvents::Action action, bool) {
    if (action == GameEditorEvents::Action::Help) Toggle();
}
