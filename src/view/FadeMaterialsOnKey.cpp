/*
 * Shows and hides a set of materials by writing their alpha. The key and the button action both
 * end in ToggleGizmos, while Start and the Draw state force the gizmos shown. They all go through
 * ShowGizmos, which keeps areGizmosDisplayed in step with the materials.
 */
#include "view/FadeMaterialsOnKey.h"

#include "editor/RCInputs.h"

namespace Corvane::Designer {

using Events::GameEditorEvents;

void FadeMaterialsOnKey::Start() {
    actionToken_ = GameEditorEvents::OnRequestButtonAction.Add(
        [this](GameEditorEvents::Action a, bool active) { OnButtonAction(a, active); }, this);
    stateToken_ = AppController::OnAppStateChange.Add(
        [this](AppController::States s) { OnAppStateChange(s); }, this);
    ShowGizmos(true);
}

void FadeMaterialsOnKey::Update() {
    // A G typed into a name is a letter, not the shortcut.
    if (RCInputs::ToggleGizmo() && !RCInputs::TextFieldHasFocus()) ToggleGizmos();
}

void FadeMaterialsOnKey::OnDestroy() {
    // Token 0 means no subscription, so an object destroyed before Start removes nothing.
    if (actionToken_) GameEditorEvents::OnRequestButtonAction.Remove(actionToken_);
    if (stateToken_) AppController::OnAppStateChange.Remove(stateToken_);
    actionToken_ = stateToken_ = 0;
}

void FadeMaterialsOnKey::ShowGizmos(bool show) {
    areGizmosDisplayed = show;
    // The materials are shared pointers, so whatever else draws with them changes too.
    for (const std::shared_ptr<engine::Material>& m : gizmos)
        if (m) SetAlpha(m, show ? ShownAlpha : 0.0f);
}

void FadeMaterialsOnKey::ToggleGizmos() {
    ShowGizmos(!areGizmosDisplayed);
}

std::shared_ptr<engine::Material> FadeMaterialsOnKey::SetAlpha(std::shared_ptr<engine::Material> m,
                                                               float alpha) {
    if (m) m->color = ChangeAlpha(m->color, alpha);
    return m;
}

// Works on a copy of the colour: the caller has to store the result.
engine::Color FadeMaterialsOnKey::ChangeAlpha(engine::Color color, float v) {
    color.a = v;
    return color;
}

void FadeMaterialsOnKey::OnButtonAction(GameEditorEvents::Action action, bool /*active*/) {
    if (action == GameEditorEvents::Action::ToggleGizmos) ToggleGizmos();
}

void FadeMaterialsOnKey::OnAppStateChange(AppController::States state) {
    // Leaving Draw does not hide them again, even if they were hidden before it.
    if (state == AppController::States::Draw) ShowGizmos(true);
}

}  // namespace Corvane::Designer
