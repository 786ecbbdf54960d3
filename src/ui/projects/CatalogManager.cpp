/*
 * Opens built-in samples as projects under a valid, unused name. DisplayPenalWithThisName opens
 * the sample directly or, if the name won't do, keeps its text and view offset in temp and
 * vectorTemp and shows the rename panel. CheckAndLoadThisJson then opens it under the typed name,
 * or cancleButtonClicked gives up. The loading flag spans this path, so another pick is ignored
 * until a cancel, a failed opening or a new Awake clears it.
 */
#include "ui/projects/CatalogManager.h"

#include <optional>

#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/SaveSystem.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/platform/Resources.h"
#include "engine/ui/InputField.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/UISaving.h"

using Corvane::Designer::AlertPopup;
using Corvane::Designer::SaveSystem;
using Corvane::Designer::UI::UISaving;

void CatalogManager::Awake() {
    if (!instance) instance = this;
    loading = false;
}

void CatalogManager::OnDestroy() {
    // A second manager going away must not clear the reference to the first.
    if (instance.get() == this) instance = nullptr;
}

bool CatalogManager::ProjectExists(const std::string& name) {
    const std::string& folder = SaveSystem::defaultSubFolderName.empty()
                                    ? Corvane::Designer::RCSettings::EXT_FLOORMAP_FOLDER
                                    : SaveSystem::defaultSubFolderName;
    return SaveSystem(SaveSystem::Mode::FILE_SYSTEM).Exists(name, folder, ".json");
}

bool CatalogManager::NameUsable(const std::string& name) {
    // Catches the empty name and names made only of spaces, before the validity check, so they get
    // their own message.
    if (name.find_first_not_of(' ') == std::string::npos) {
        AlertPopup::ShowAlert("NoName", "No Name", "Please enter a save file name first!");
        return false;
    }
    if (!SaveSystem::IsValidName(name)) {
        AlertPopup::ShowAlert("BadName", "Invalid Name",
                              "A name must not contain /, \\, .. or control characters.");
        return false;
    }
    return true;
}

void CatalogManager::Open(const std::string& text, const std::string& name,
                          engine::Vector3 offset) {
    engine::CameraControllerRequests::OnSetViewOffset(offset);
    UISaving* saving = UISaving::instance;
    // A sample that did not open leaves the catalogue free for another try.
    if (!saving || !saving->LoadThisJson(text, name)) loading = false;
}

void CatalogManager::DisplayPenalWithThisName(const std::string& name, const std::string& t,
                                              engine::Vector3 vt) {
    if (loading) return;
    std::optional<std::string> sample = engine::Resources::LoadText(t);
    if (!sample) {
        Corvane::Designer::RCLogger::LogError("[CatalogManager] no built-in sample " + t,
                                              Corvane::Designer::RCLogger::LogCategory::FileSystem);
        return;
    }
    // Set only once the sample is loaded; a missing one returns above and leaves the catalogue
    // free.
    loading = true;
    const std::string& text = *sample;
    // Validity is tested first, so an invalid name is never looked up in the file system.
    if (SaveSystem::IsValidName(name) && !ProjectExists(name)) {
        Open(text, name, vt);
        return;
    }
    temp = text;
    vectorTemp = vt;
    if (tmp_name) tmp_name->SetText(name);
    if (catalogRenamePenal) catalogRenamePenal->SetActive(true);
}

void CatalogManager::CheckAndLoadThisJson() {
    const std::string name = tmp_name ? tmp_name->text() : std::string();
    // A refused name leaves the panel, temp and loading untouched, so the user can correct it and
    // confirm again.
    if (!NameUsable(name)) return;
    if (ProjectExists(name)) {
        AlertPopup::ShowAlert("SameName", "Name already Exists", "Please try with different name!");
        return;
    }
    if (catalogRenamePenal) catalogRenamePenal->SetActive(false);
    Open(temp, name, vectorTemp);
}

void CatalogManager::cancleButtonClicked() {
    // The kept text and offset need no clearing, as the next pick that shows the panel overwrites
    // them.
    loading = false;
    if (catalogRenamePenal) catalogRenamePenal->SetActive(false);
}
