/*
 * Offers the choice between a new project and the saved ones, and registers itself as the wizard
 * that UISaving can show.
 */
#include "ui/projects/WizardPopup.h"

#include "core/GameEditorEvents.h"
#include "engine/ui/Button.h"
#include "ui/projects/UISaving.h"

using Corvane::Designer::UI::UISaving;

void WizardPopup::Awake() {
    BaseStaticPopup::Awake();
    if (createNewBtn) createNewBtn->onClick.Add(this, &WizardPopup::OnClickCreateNew);
    if (loadBtn) loadBtn->onClick.Add(this, &WizardPopup::OnClickLoad);
    // The hook can be called much later, so it holds a Ref and checks it instead of using a bare
    // this.
    engine::Ref<WizardPopup> self(this);
    UISaving::wizardPopup = [self] {
        if (self) self->Show();
    };
}

void WizardPopup::OnDestroy() {
    UISaving::wizardPopup = nullptr;
}

void WizardPopup::OnClickCreateNew() {
    Corvane::Events::GameEditorEvents::OnRequestButtonAction(
        Corvane::Events::GameEditorEvents::Action::NewProject, true);
    Hide();
}

void WizardPopup::OnClickLoad() {
    // The argument means "close", so false opens the panel.
    if (UISaving* saving = UISaving::instance) saving->Open(false);
    Hide();
}
