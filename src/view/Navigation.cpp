#include "view/Navigation.h"

#include <algorithm>

#include "core/AppController.h"
#include "core/RCLogger.h"
#include "data/BaseSerializable.h"
#include "data/FloorMapJson.h"
#include "data/SaveSystem.h"
#include "editor/ControlPoint.h"
#include "editor/RCInputs.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/CatalogManager.h"
#include "ui/projects/JsonLoadAndClose.h"
#include "ui/projects/UISaving.h"

namespace Corvane::Designer {

namespace {

using UI::UISaving;

// A project file with drawn items is never deleted on leaving: an editor that looks empty may
// just not show them.
bool FileHoldsItems(const std::string& folder, const std::string& name) {
    SaveSystem files = SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM);
    if (!files.Exists(name, folder, ".json")) return false;
    const std::optional<std::string> text = files.LoadFileItem(name, folder, nullptr, ".json");
    if (!text) return false;
    try {
        const DataModel::FloorMapV2 plan = DataModel::DeserializeFloorMapJsonFile(*text);
        if (!plan.floors) return false;
        return std::any_of(plan.floors->begin(), plan.floors->end(),
                           [](const auto& f) { return f.spaces && !f.spaces->empty(); });
    } catch (const DataModel::JsonReadError&) {
        // Unreadable is not empty: what it holds cannot be told, so it stays.
        return true;
    }
}

bool Idle() {
    return !AppController::Instance ||
           AppController::Instance->currentState == AppController::States::Idle;
}

}  // namespace

using Events = Corvane::Events::GameEditorEvents;

void Navigation::Awake() {
    if (!instance) instance = this;
    Events::OnFileLoaded.Add(this, &Navigation::OnFileLoaded);
    Events::OnRequestButtonAction.Add(this, &Navigation::OnRequestAction);
}

void Navigation::Start() {
    if (addAsProject) addAsProject->SetActive(IsCatalog);
    if (catalogRenamePenal) catalogRenamePenal->SetActive(false);
}

bool Navigation::UnkeptCatalogPlan() {
    return IsCatalog && (!UISaving::instance || UISaving::instance->SavedFileName().empty());
}

// Any other plan opened in the editor is no catalogue plan; a sample's loader marks it after its
// own load.
void Navigation::OnFileLoaded(Events::FileType type) {
    if (type == Events::FileType::FloorMapFile) IsCatalog = false;
}

void Navigation::OnRequestAction(Events::Action action, bool) {
    if (action == Events::Action::NewProject) IsCatalog = false;
}

void Navigation::Update() {
    // Escape in draw mode only ends the drawing: the state is read as it was before this frame.
    if (RCInputs::EscapePressed() && idleLastFrame_) BackButtonPress();
}

void Navigation::LateUpdate() {
    idleLastFrame_ = Idle();
    // A selected point's delete button shows where the chip is.
    const bool offer = UnkeptCatalogPlan() && !ControlPoint::selectedControlPoint;
    if (addAsProject && addAsProject->activeSelf() != offer) addAsProject->SetActive(offer);
}

void Navigation::OnDestroy() {
    Events::OnFileLoaded.Remove(this, &Navigation::OnFileLoaded);
    Events::OnRequestButtonAction.Remove(this, &Navigation::OnRequestAction);
    if (instance == this) instance = nullptr;
}

void Navigation::BackButtonPress() {
    if (leaving_) return;
    if (catalogRenamePenal && catalogRenamePenal->activeSelf()) {
        // Back over the dialog closes it.
        CloseSaveProjectPenal();
        return;
    }
    if (UnkeptCatalogPlan() && catalogRenamePenal && !declined_) {
        OfferToAdd();
        return;
    }
    leaving_ = true;
    if (whiteImg) whiteImg->SetActive(true);
    StartCoroutine(AfterFrame());
}

engine::Coroutine Navigation::AfterFrame() {
    co_await engine::WaitForEndOfFrame{};
    UISaving::loading = false;
    CatalogManager::loading = false;
    JsonLoadAndClose::loading = false;
    UISaving* browser = UISaving::instance;
    // A catalogue plan that was never saved as a project is left as it is.
    if (IsCatalog && (!browser || browser->SavedFileName().empty())) {
        if (addAsProject) addAsProject->SetActive(false);
        engine::SceneManager::LoadScene(0);
        co_return;
    }
    IDataSerializer* serializer = browser ? browser->dataSerializer.get() : nullptr;
    if (serializer) {
        // The text merges the shown floor's items into the project, so every floor is seen.
        serializer->SerializeScene();
        if (!serializer->IsProjectEmpty()) {
            if (!browser->AutoSave(nullptr)) {
                StayAndAskForName();
                co_return;
            }
        } else if (!browser->SavedFileName().empty() &&
                   browser->SavedFileName() == browser->CurrentFileName() &&
                   !FileHoldsItems(serializer->GetFolderName(), browser->SavedFileName())) {
            browser->DeleteDirect();
        }
    }
    IsCatalog = false;
    engine::SceneManager::LoadScene(0);
}

void Navigation::StayAndAskForName() {
    leaving_ = false;
    if (whiteImg) whiteImg->SetActive(false);
    RCLogger::LogWarning("[Navigation] the project could not be saved; the editor stays",
                         RCLogger::LogCategory::FileSystem);
    if (askForName) {
        askForName();
        return;
    }
    if (UISaving::instance) UISaving::instance->Open(false);
}

void Navigation::AddButtonClicked() {
    leaveAfterAdding_ = false;
    if (leaveWithoutAdding) leaveWithoutAdding->SetActive(false);
    if (nameField && UISaving::instance) nameField->SetText(UISaving::instance->jsonName);
    if (catalogRenamePenal) catalogRenamePenal->SetActive(true);
    if (auto* events = engine::ui::EventSystem::current; events && nameField) {
        events->SetSelectedGameObject(nameField->gameObject());
        nameField->ActivateInputField();
    }
}

void Navigation::OfferToAdd() {
    AddButtonClicked();
    leaveAfterAdding_ = true;
    if (leaveWithoutAdding) leaveWithoutAdding->SetActive(true);
}

bool Navigation::AddAsProject() {
    UISaving* browser = UISaving::instance;
    if (!browser || !nameField) return false;
    const std::string name = nameField->text();
    if (name.find_first_not_of(' ') == std::string::npos) {
        AlertPopup::ShowAlert("NoName", "No Name", "Please enter a save file name first!", false);
        return false;
    }
    // The typed name never picks the folder the project goes to.
    if (!SaveSystem::IsValidName(name)) {
        AlertPopup::ShowAlert("BadName", "Invalid Name",
                              "A name must not contain /, \\, .. or control characters.", false);
        return false;
    }
    const std::string folder =
        browser->dataSerializer ? browser->dataSerializer->GetFolderName() : std::string();
    if (SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM).Exists(name, folder, ".json")) {
        AlertPopup::ShowAlert("SameName", "Name already Exists", "Please try with different name!",
                              false, "Cancel");
        return false;
    }
    const bool leave = leaveAfterAdding_;
    CloseSaveProjectPenal();
    if (browser->saveNameInputField) browser->saveNameInputField->SetText(name);
    if (addAsProject) addAsProject->SetActive(false);
    IsCatalog = false;
    // Leaving saves the plan under its new name.
    if (leave) BackButtonPress();
    return true;
}

void Navigation::LeaveWithoutAdding() {
    CloseSaveProjectPenal();
    declined_ = true;
    BackButtonPress();
}

void Navigation::CloseSaveProjectPenal() {
    leaveAfterAdding_ = false;
    if (catalogRenamePenal) catalogRenamePenal->SetActive(false);
}

}  // namespace Corvane::Designer
