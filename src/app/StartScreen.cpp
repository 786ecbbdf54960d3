/*
 * Runs the project browser's panel as a start screen: it names new projects, opens existing ones
 * and switches the parts that belong to an open project. A new project makes a round trip.
 * CreateProject checks the name, keeps it in pendingName_ and asks the browser for a new level;
 * the NewProject event then reaches OnRequestAction, which writes the kept name into the browser's
 * field. The same event with no name kept opens the name dialog instead. LateUpdate handles the
 * Return key and a project left in OpenOnArrival.
 */
#include "app/StartScreen.h"

#include <utility>

#include "core/RCSettings.h"
#include "data/BaseSerializable.h"
#include "data/SaveSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "ui/menus/UIButton.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/CatalogManager.h"
#include "ui/projects/JsonLoadAndClose.h"
#include "ui/projects/ProjectPenalSelection.h"
#include "ui/projects/UISaving.h"
#include "ui/projects/WizardPopup.h"

namespace Tovrin {

namespace {

namespace ui = engine::ui;
using Corvane::Designer::AlertPopup;
using Corvane::Designer::JsonLoadAndClose;
using Corvane::Designer::RCSettings;
using Corvane::Designer::SaveSystem;
using Corvane::Designer::UI::UISaving;
using Events = Corvane::Events::GameEditorEvents;

}  // namespace

void StartScreen::Start() {
    if (nameDialog) nameDialog->SetActive(false);
    ShowOverProject(false);
    Events::OnRequestButtonAction.Add(this, &StartScreen::OnRequestAction);
    // The screen is the browser's panel, open from the first frame.
    if (UISaving* b = browser.get()) {
        b->Open(false);
        // The spring's value and the rect's x both take openX, so that the panel stands in place
        // at once instead of sliding there.
        b->openingPosSpring.Value = b->openX;
        if (b->rt) b->rt->anchoredPosition.x = b->openX;
    }
}

void StartScreen::OnDestroy() {
    // The event is static and does not end with this screen, so the handler Start added has to be
    // taken off here.
    Events::OnRequestButtonAction.Remove(this, &StartScreen::OnRequestAction);
}

void StartScreen::LateUpdate() {
    // After the field took this frame's typing.
    if (nameDialog && nameDialog->activeSelf() &&
        engine::Input::GetKeyDown(engine::KeyCode::Return))
        CreateProject();
    // Once the screen has gone, opening it again is a fresh visit.
    if (browser && !browser->isOpen) ShowOverProject(false);
    // A reference to the shared name, not a copy, so that emptying it below counts for later
    // frames. Until a BaseSerializable exists the name stays and is tried again next frame.
    std::string& arriving = OpenOnArrival();
    if (!arriving.empty() && browser &&
        engine::FindObjectOfType<Corvane::Designer::BaseSerializable>()) {
        // Back to the project it came from: no greeting over it.
        if (WizardPopup* wizard = engine::FindObjectOfType<WizardPopup>()) wizard->Hide();
        // The exchange empties the shared name before the project is requested, so the request is
        // made once and not on every frame.
        OpenProject(std::exchange(arriving, std::string()));
    }
}

// The name is a function-local static, so it outlives any one StartScreen: another scene writes it
// through this reference before the start scene is built again.
std::string& StartScreen::OpenOnArrival() {
    static std::string name;
    return name;
}

void StartScreen::OnRequestAction(Events::Action action, bool) {
    if (action != Events::Action::NewProject) return;
    if (!pendingName_.empty()) {
        // The browser started the project the user named.
        if (browser && browser->saveNameInputField)
            browser->saveNameInputField->SetText(pendingName_);
        // Cleared once used, so that the next NewProject event opens the name dialog again.
        pendingName_.clear();
        return;
    }
    // The start wizard's "New project".
    if (!naming_) ShowNewProject();
}

void StartScreen::ShowNewProject() {
    if (!nameDialog) return;
    nameDialog->SetActive(true);
    if (ui::InputField* field = nameField.get()) {
        // Empties the field of the last visit's name without notifying its listeners.
        field->SetTextWithoutNotify("");
        if (ui::EventSystem* es = ui::EventSystem::current)
            es->SetSelectedGameObject(field->gameObject());
        field->ActivateInputField();
    }
}

void StartScreen::CloseNewProject() {
    if (nameField) nameField->DeactivateInputField();
    if (nameDialog) nameDialog->SetActive(false);
}

bool StartScreen::CreateProject() {
    // The text is copied before the dialog closes. Without a field the name is empty and is
    // refused like any other empty one.
    const std::string name = nameField ? nameField->text() : std::string();
    // This check comes before the lookup in storage, so that a name with "/" or ".." never becomes
    // part of a path there.
    if (!SaveSystem::IsValidName(name)) {
        AlertPopup::ShowAlert("InvalidName", "Choose another name",
                              "A project name cannot be empty, nor hold \"/\", \"\\\", \"..\" or "
                              "control characters.");
        return false;
    }
    if (SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM)
            .Exists(name, RCSettings::EXT_FLOORMAP_FOLDER, ".json")) {
        AlertPopup::ShowAlert("SameName", "Name already Exists", "Please try with different name!");
        return false;
    }
    CloseNewProject();
    UISaving* b = browser.get();
    if (!b) return false;
    // The browser asks first when the editor holds unsaved work; the name follows the project
    // it starts.
    pendingName_ = name;
    // Both members are set before the call because the event can come back inside it. The first
    // NewProject event uses up pendingName_; naming_ keeps a further one during the same call from
    // opening the dialog again.
    naming_ = true;
    b->SaveAndCreateNewLevel(true);
    naming_ = false;
    return true;
}

void StartScreen::OpenProject(const std::string& name) {
    if (browser) browser->OnRequestLoadFile(name);
}

void StartScreen::ShowProjects() {
    UISaving* b = browser.get();
    if (!b) return;
    // Whatever was opened before has arrived: the list and the catalogue take taps again.
    UISaving::loading = false;
    JsonLoadAndClose::loading = false;
    CatalogManager::loading = false;
    // The tab is clicked only when it is not the current one already.
    if (tabs && tabs->ProjectPenal && !tabs->ProjectPenal->currentStatus)
        tabs->ProjectPenal->ButtonClicked();
    b->Open(false);
    ShowOverProject(true);
}

void StartScreen::Close() {
    if (browser && browser->isOpen) browser->Close();
}

// Compares with the present state first, so LateUpdate can call it on each frame of a closed
// screen without switching anything twice.
void StartScreen::ShowOverProject(bool on) {
    if (currentProject && currentProject->activeSelf() != on) currentProject->SetActive(on);
    if (closeButton && closeButton->activeSelf() != on) closeButton->SetActive(on);
}

bool StartScreen::ShowProjectsOverEditor() {
    StartScreen* screen = engine::FindObjectOfType<StartScreen>();
    if (!screen) return false;
    screen->ShowProjects();
    return true;
}

}  // namespace Tovrin
