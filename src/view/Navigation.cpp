#include "view/Navigation.h"

#include "core/AppController.h"
#include "core/RCLogger.h"
#include "data/BaseSerializable.h"
#include "data/SaveSystem.h"
#include "editor/RCInputs.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/UISaving.h"

namespace Corvane::Designer {

namespace {

using UI::UISaving;

// Escape also ends a text edit; it leaves the editor only when no field takes it.
bool FieldHasFocus() {
    auto* events = engine::ui::EventSystem::current;
    engine::GameObject* go = events ? events->currentSelectedGameObject() : nullptr;
    auto* field = go ? go->GetComponent<engine::ui::InputField>() : nullptr;
    return field && field->isFocused();
}

bool Idle() {
    return !AppController::Instance ||
           AppController::Instance->currentState == AppController::States::Idle;
}

}  // namespace

void Navigation::Awake() {
    if (!instance) instance = this;
}

void Navigation::Start() {
    if (addAsProject) addAsProject->SetActive(IsCatalog);
}

void Navigation::Update() {
    // Escape in draw mode only ends the drawing: the state is read as it was before this frame.
    if (RCInputs::EscapePressed() && idleLastFrame_ && !FieldHasFocus()) BackButtonPress();
}

void Navigation::LateUpdate() {
    idleLastFrame_ = Idle() && !FieldHasFocus();
}

void Navigation::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Navigation::BackButtonPress() {
    if (leaving_) return;
    leaving_ = true;
    if (whiteImg) whiteImg->SetActive(true);
    StartCoroutine(AfterFrame());
}

engine::Coroutine Navigation::AfterFrame() {
    co_await engine::WaitForEndOfFrame{};
    UISaving::loading = false;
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
                   browser->SavedFileName() == browser->CurrentFileName()) {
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
    if (nameField && UISaving::instance) nameField->SetText(UISaving::instance->jsonName);
    if (catalogRenamePenal) catalogRenamePenal->SetActive(true);
}

void Navigation::AddAsProject() {
    UISaving* browser = UISaving::instance;
    if (!browser || !nameField) return;
    const std::string name = nameField->text();
    const std::string folder =
        browser->dataSerializer ? browser->dataSerializer->GetFolderName() : std::string();
    if (SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM).Exists(name, folder, ".json")) {
        AlertPopup::ShowAlert("SameName", "Name already Exists", "Please try with different name!",
                              false, "Cancel");
        return;
    }
    CloseSaveProjectPenal();
    if (browser->saveNameInputField) browser->saveNameInputField->SetText(name);
    if (addAsProject) addAsProject->SetActive(false);
    IsCatalog = false;
}

void Navigation::CloseSaveProjectPenal() {
    if (catalogRenamePenal) catalogRenamePenal->SetActive(false);
}

}  // namespace Corvane::Designer
