/*
 * Carries out the options panel's actions on selectedItem. SelectThisItem opens and fills the
 * panel, and the buttons pass the work on to the item. Renaming takes two steps: RenameButton
 * opens the dialog, then RenameButtonClicked checks the typed name and applies it.
 */
#include "view/OptionMenu.h"

#include "data/BaseSerializable.h"
#include "data/SaveSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/UISaving.h"
#include "ui/projects/UISavingItem.h"

namespace Corvane::Designer::UI {

void OptionMenu::Awake() {
    instaince = this;
    gameObject()->SetActive(false);
    if (rename) rename->onClick.Add(this, &OptionMenu::RenameButtonClicked);
}

void OptionMenu::OnDestroy() {
    // Another panel may have taken instaince over since, so only its current holder clears it.
    if (instaince.get() == this) instaince.reset();
}

void OptionMenu::SelectThisItem(UISavingItem* item) {
    gameObject()->SetActive(true);
    selectedItem = item;
    // A null item still opens the panel, with the name and picture left as they were.
    if (!item) return;
    if (projectImage && item->image2) projectImage->texture = item->image2->texture;
    if (projectName && item->nameText) projectName->text = item->nameText->text;
}

void OptionMenu::DisablePenal() {
    selectedItem.reset();
    gameObject()->SetActive(false);
}

void OptionMenu::DeletedButton() {
    // Goes through the item's own delete button, so its handlers decide what happens. The panel
    // closes at once, without waiting for an outcome.
    if (selectedItem && selectedItem->delBtn) selectedItem->delBtn->onClick.Invoke();
    DisablePenal();
}

void OptionMenu::RenameButton() {
    if (inputField && selectedItem && selectedItem->nameText)
        inputField->SetText(selectedItem->nameText->text);
    if (renameUi) renameUi->SetActive(true);
}

void OptionMenu::RenameButtonClicked() {
    if (!inputField) return;
    const std::string name = inputField->text();
    UISaving* browser = UISaving::instance;
    const std::string folder = browser && browser->dataSerializer
                                   ? browser->dataSerializer->GetFolderName()
                                   : std::string();
    // A taken name leaves the dialog open and the item selected for another try. The project's own
    // unchanged name counts as taken too when its file is in this folder.
    if (SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM).Exists(name, folder, ".json")) {
        AlertPopup::ShowAlert("SameName", "Name already Exists", "Please try with different name!",
                              false, "Cancel");
        return;
    }
    if (selectedItem) selectedItem->RenameProject(name);
    if (renameUi) renameUi->SetActive(false);
    // Comes after the rename because it drops selectedItem.
    DisablePenal();
}

void OptionMenu::RanameCloseButtonClicked() {
    if (renameUi) renameUi->SetActive(false);
}

void OptionMenu::DisableNamePenal() {
    if (renameUi) renameUi->SetActive(false);
}

void OptionMenu::Duplicate() {
    if (selectedItem) selectedItem->DuplicateProject();
    DisablePenal();
}

// Unlike delete and duplicate, sharing keeps the panel open and the item selected.
void OptionMenu::SharePhoto() {
    if (selectedItem) selectedItem->ShareThisFile();
}

}  // namespace Corvane::Designer::UI
