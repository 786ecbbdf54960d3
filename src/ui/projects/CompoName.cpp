/*
 * Runs one dialog for two jobs: naming an item just created and renaming an existing one. Awake
 * installs two static hooks, through which the floor map menu and its items open the dialog, and
 * both hooks end in Display, which stores the item and whether this is a rename. Done writes the
 * typed name to that item, while cancel deletes the item unless it is a rename. Both then close
 * through SwitchOff, which forgets the item, so anything done to the item must come before it.
 */
#include "ui/projects/CompoName.h"

#include <algorithm>
#include <cctype>

#include "data/FloorMapRecords.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/menus/UIBaseItem.h"
#include "ui/menus/UIButton.h"
#include "ui/projects/AlertPopup.h"

using Corvane::Designer::UIBaseItem;

namespace {

// Taking each character as unsigned char keeps std::toupper defined for bytes above 127, which may
// be negative as plain char.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// True for an empty string as well, since std::all_of holds on an empty range, so one test covers
// both no name and a name of spaces.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

void CompoName::Awake() {
    // The first dialog keeps the role; a later one gets neither the hooks nor a connected button.
    if (instance) return;
    instance = this;
    if (doneButton) doneButton->onClick.Add(this, &CompoName::DoneButtonClicked);
    Corvane::Designer::MyUIFloorMapMenu::displayForCreateX = [](UIBaseItem* item) {
        if (CompoName* dialog = instance.get()) dialog->DisplayForCreateX(item);
    };
    UIBaseItem::displayForRenameX = [](UIBaseItem* item) {
        if (CompoName* dialog = instance.get()) dialog->DisplayForRenameX(item);
    };
}

void CompoName::OnDestroy() {
    // A dialog that Awake turned away must not clear the hooks, which belong to the one in
    // `instance`.
    if (instance.get() != this) return;
    instance = nullptr;
    Corvane::Designer::MyUIFloorMapMenu::displayForCreateX = nullptr;
    UIBaseItem::displayForRenameX = nullptr;
}

bool CompoName::IsShown() const {
    return uibutton && uibutton->currentStatus;
}

void CompoName::DisplayForCreateX(UIBaseItem* item) {
    // Without an item the wording falls back to the Room type.
    const std::string type = Corvane::Designer::DataModel::FloorMapItemTypeName(
        item ? item->sequencingItemType : Corvane::Designer::DataModel::FloorMapItemType::Room);
    Display(item, "Create New " + type, "CREATE " + Upper(type), false);
}

void CompoName::DisplayForRenameX(UIBaseItem* item) {
    const std::string type = Corvane::Designer::DataModel::FloorMapItemTypeName(
        item ? item->sequencingItemType : Corvane::Designer::DataModel::FloorMapItemType::Room);
    Display(item, "Rename " + type, "RENAME " + Upper(type), true);
}

void CompoName::Display(UIBaseItem* item, const std::string& title, const std::string& button,
                        bool renaming) {
    const std::string type = Corvane::Designer::DataModel::FloorMapItemTypeName(
        item ? item->sequencingItemType : Corvane::Designer::DataModel::FloorMapItemType::Room);
    if (uibutton) uibutton->itOn();
    SetText(tital, title);
    SetText(lable, type + " Name");
    SetText(inputHint, type + "'s Name");
    SetText(buttonText, button);
    selectedUib = item;
    renaming_ = renaming;
    if (engine::ui::InputField* field = tmpInput.get()) {
        // The name the item has, selected, so that typing replaces it and OK keeps it.
        field->SetTextWithoutNotify(item ? item->Name().value_or("") : "");
        field->onFocusSelectAll = true;
        // The field is closed and opened again with onFocusSelectAll already set, so that a field
        // still active from an earlier showing is activated afresh.
        field->DeactivateInputField();
        if (engine::ui::EventSystem* es = engine::ui::EventSystem::current)
            es->SetSelectedGameObject(field->gameObject());
        field->ActivateInputField();
    }
}

void CompoName::LateUpdate() {
    // After the field took this frame's typing.
    if (IsShown() && engine::Input::GetKeyDown(engine::KeyCode::Return)) DoneButtonClicked();
}

void CompoName::DoneButtonClicked() {
    if (!IsShown()) return;
    // Without an input field the last accepted name is used again.
    const std::string typed = tmpInput ? tmpInput->text() : CurrentName;
    if (Blank(typed)) {
        Corvane::Designer::AlertPopup::ShowAlert("NoName", "No Name", "Please enter a name first!");
        // The dialog stays open with its item still selected, so the user can type a name and
        // confirm again.
        return;
    }
    CurrentName = typed;
    if (UIBaseItem* item = selectedUib.get()) item->SetName(CurrentName);
    SetText(nameDisplay, CurrentName);
    SwitchOff();
}

void CompoName::CancleButtonClicked() {
    // Only a new item goes again: a rename that is cancelled keeps the item as it was.
    if (!renaming_)
        if (UIBaseItem* item = selectedUib.get()) item->Delete();
    SwitchOff();
    if (doneButton)
        if (auto* toggle = doneButton->GetComponent<Tovrin::UIButton>()) toggle->itOff();
}

// The selection is cleared only while it is still this field, so a focus that has moved elsewhere
// is left alone.
void CompoName::SwitchOff() {
    if (tmpInput) tmpInput->DeactivateInputField();
    if (engine::ui::EventSystem* es = engine::ui::EventSystem::current)
        if (tmpInput && es->currentSelectedGameObject() == tmpInput->gameObject())
            es->SetSelectedGameObject(nullptr);
    if (uibutton) uibutton->itOff();
    // With the item forgotten, a further cancel finds nothing to delete.
    selectedUib = nullptr;
}
