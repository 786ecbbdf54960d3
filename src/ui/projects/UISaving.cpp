/*
 * Runs the project menu: it saves the open project as JSON, lists the saved ones, opens or creates
 * others and asks about unsaved work first. Scenes become text and back through the serializer,
 * and files go through SaveSystem. Saves meet in Write and loads in Switch; both record
 * lastSaveContent, which NoNeedToSave compares with the scene. savedAs_ names the file the open
 * project owns, so that another project's file is not replaced unasked. The flag load keeps saves
 * from nesting, and loading does the same for opening from the list.
 */
#include "ui/projects/UISaving.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "core/RCLogger.h"
#include "core/RCSettings.h"
#include "data/BaseSerializable.h"
#include "data/IDataSerializer.h"
#include "data/SaveSystem.h"
#include "editor/RCInputs.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/SystemOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/ProjectPictures.h"
#include "ui/projects/ProjectThumbnailCache.h"
#include "ui/projects/UISavingItem.h"

namespace Corvane::Designer::UI {

namespace {

constexpr auto kCategory = RCLogger::LogCategory::FileSystem;
// Seconds after a save during which NoNeedToSave answers without looking at the scene.
constexpr float kNoQuestionAfterSave = 5.0f;
// The feedback's vertical position while it is displayed; it rests at 0.
constexpr float kFeedbackDown = -40.0f;
const std::string kJson = ".json";
const std::string kSaveCurrent = "Do you want to save the current configuration?";

SaveSystem Files() {
    return SaveSystem::Create(SaveSystem::Mode::FILE_SYSTEM);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Destroyed rows stay in the tree until the end of the frame; out of it at once, they no longer
// take room in the list or answer to a click meanwhile.
void DetachAndDestroy(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    go->transform()->SetParent(nullptr);
    engine::Destroy(go);
}

void ShowError(const std::string& text) {
    RCLogger::LogError("[UISaving] " + text, kCategory);
    AlertPopup::ShowAlert("error", "Error", text, true, "Cancel");
}

}  // namespace

std::string UISaving::PrefixName(ThumbnailPrefixes prefix) {
    return prefix == ThumbnailPrefixes::Interior ? "Interior" : "Floormap";
}

std::string UISaving::CurrentFileName() const {
    return saveNameInputField ? saveNameInputField->text() : std::string();
}

// Looks the serializer up on demand and keeps it. The result is null while no editor is there, so
// callers have to test it. Finding it here also points SaveSystem's default subfolder to that
// editor's folder.
IDataSerializer* UISaving::Serializer() const {
    // The editor a browser loads beneath its own scene arrives a frame after the browser starts.
    if (!dataSerializer)
        if ((dataSerializer = engine::FindObjectOfType<BaseSerializable>()))
            SaveSystem::defaultSubFolderName = dataSerializer->GetFolderName();
    return dataSerializer.get();
}

std::string UISaving::Folder() const {
    if (IDataSerializer* s = Serializer()) return s->GetFolderName();
    // Until the editor with its serializer has arrived: the floor-map projects.
    return SaveSystem::defaultSubFolderName.empty() ? RCSettings::EXT_FLOORMAP_FOLDER
                                                    : SaveSystem::defaultSubFolderName;
}

UISaving::Events::FileType UISaving::FileType() const {
    if (IDataSerializer* s = Serializer()) return s->GetFileType();
    return Events::FileType::FloorMapFile;
}

void UISaving::SetName(const std::string& name) {
    if (saveNameInputField) saveNameInputField->SetText(name);
}

void UISaving::Awake() {
    if (canvasScaler) {
        scallerFactor = canvasScaler->transform()->localScale.x;
        const float referenceWidth = canvasScaler->referenceResolution.x;
        // The scale counts only above 1: with a reference width of 1920, a scale of 1.5 gives
        // tempAdded - 2880, while 0.8 gives tempAdded - 1920.
        closedX = scallerFactor > 1.0f ? tempAdded - referenceWidth * scallerFactor
                                       : tempAdded - referenceWidth;
    }
    // Adds the scene with build index 1 to this one, unless the flag says that it is open already.
    if (!secondSceneAlreadyOpen)
        engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Additive);
    instance = this;
}

void UISaving::Start() {
    E_GenericLeftMenu::Start();
    if (!dataSerializer) dataSerializer = engine::FindObjectOfType<BaseSerializable>();
    // Set here as well, because Serializer does so only when it finds the object itself, not when
    // dataSerializer was already filled.
    if (IDataSerializer* s = Serializer()) SaveSystem::defaultSubFolderName = s->GetFolderName();
    if (saveButton)
        saveButton->onClick.Add([this] { SaveInternal(CurrentFileName(), nullptr); }, this);
    if (filterInputField)
        filterInputField->onValueChanged.Add([this](std::string text) { OnFilterChanged(text); },
                                             this);
    // OnDestroy removes these three again. A handler added here needs its counterpart there, or
    // the event would go on calling a destroyed menu.
    Events::OnFileChanged.Add(this, &UISaving::GetFileList);
    Events::OnScreenShotSaved.Add(this, &UISaving::OnScreenShotSavedHandler);
    Events::OnRequestButtonAction.Add(this, &UISaving::OnRequestAction);
    GetFileList("", Events::FileType::FloorMapFile);
    switch (startAction) {
        case StartAction::OpenWizard:
            if (wizardPopup) wizardPopup();
            break;
        case StartAction::CreateNew:
            if (IDataSerializer* s = Serializer()) s->DeserializeToScene(s->SerializeEmpty(""));
            break;
        case StartAction::None:
            break;
    }
    if (savingFeedback)
        savingFeedbackRt = savingFeedback->GetComponent<engine::ui::RectTransform>();
    ApplyClosedLook();
}

void UISaving::Update() {
    GenericLeftMenu::Update();
    if (RCInputs::OpenSaveFolderPressed() && engine::SystemOpener::Find())
        engine::SystemOpener::Open(Files().GetBasePath(""));
    ShowFeedback();
    // Waits until the spring is within one unit of closedX, so that the panel stays visible while
    // it slides out.
    if (!isOpen && std::abs(openingPosSpring.Value - closedX) < 1.0f) ApplyClosedLook();
}

void UISaving::ShowFeedback() {
    if (!savingFeedbackRt || lastSaveTime <= 0.0f) return;
    const float since = engine::Time::time - lastSaveTime;
    if (since >= 2.0f) return;
    // For the first second after a save the target is -40, for the next it is 0: 0.4 s after the
    // save the panel heads down, at 1.3 s back up.
    const float target = since < 1.0f ? kFeedbackDown : 0.0f;
    savingFeedbackRt->anchoredPosition.y = openingMove.Update(savingFeedbackSpring, target);
}

// Open sets the same three values back. Doing nothing while the menu is open lets Start call this
// without checking.
void UISaving::ApplyClosedLook() {
    if (!canvasGroup || isOpen) return;
    canvasGroup->alpha = 0.0f;
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
}

void UISaving::Open(bool close) {
    E_GenericLeftMenu::Open(close);
    // When closing, the look is left as it is; Update hides the panel once the slide has ended.
    if (close || !canvasGroup) return;
    canvasGroup->alpha = 1.0f;
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
}

void UISaving::OnDestroy() {
    Events::OnFileChanged.Remove(this, &UISaving::GetFileList);
    Events::OnScreenShotSaved.Remove(this, &UISaving::OnScreenShotSavedHandler);
    Events::OnRequestButtonAction.Remove(this, &UISaving::OnRequestAction);
    if (instance == this) instance = nullptr;
}

// Saving.

bool UISaving::NoNeedToSave() {
    // True means that the user need not be asked. The time test comes first because the comparison
    // further down has to serialize the whole scene.
    if (lastSaveTime > 0.0f && engine::Time::time - lastSaveTime < kNoQuestionAfterSave)
        return true;
    IDataSerializer* s = Serializer();
    if (!s) return true;
    // lastSaveContent is the text last written or loaded, so a scene that gives the same text
    // again has no changes to lose.
    if (lastSaveContent == s->SerializeScene()) return true;
    return s->IsProjectEmpty();
}

bool UISaving::Write(const std::string& name, const Callback& callback) {
    IDataSerializer* s = Serializer();
    if (!s) return false;
    // Serialized once, so that the file and lastSaveContent hold the same text.
    const std::string text = s->SerializeScene();
    // The fields below change only after the file has been written; a failed save leaves the
    // previous name, time and content in force.
    if (!Files().SaveFileItem(name + kJson, Folder(), text, nullptr)) return false;
    lastSaveContent = text;
    // 0 means "never saved".
    lastSaveTime = std::max(engine::Time::time, 1e-3f);
    savedAs_ = name;
    // A callback takes the place of OnSaveDone. A caller that passes one and still wants the list
    // refreshed and OnFileSaved raised has to call OnSaveDone itself, as AskToSave does.
    if (callback)
        callback(name + kJson);
    else
        OnSaveDone(name + kJson);
    return true;
}

bool UISaving::AutoSave(const Callback& callback) {
    return SaveInternalOnly(CurrentFileName(), callback);
}

// False can also mean that the overwrite question is on screen. The save then happens later, in
// the popup's OK handler, and reports through the callback.
bool UISaving::SaveInternalOnly(const std::string& name, const Callback& callback) {
    if (CurrentFileName().empty() || load) return false;
    // A project opened as "Flat" is saved to "Flat" without a question, since savedAs_ matches.
    // With "House" typed instead and a House.json in the folder, the user is asked.
    if (name != savedAs_ && SaveSystem::IsValidName(name) &&
        Files().Exists(name, Folder(), kJson)) {
        // Another project's file: replaced only when the user says so.
        AlertPopup* popup = AlertPopup::ShowAlert(
            "overwrite", "Replace " + name + "?",
            "A project named \"" + name + "\" already exists. Do you want to replace it?", true,
            "Cancel");
        // The handler runs after this method has returned, so name and callback are captured by
        // value.
        if (popup)
            popup->OnClickOKEvent.Add(
                [this, name, callback] {
                    // Tested again because another save may be running by the time the user
                    // answers.
                    if (load) return;
                    load = true;
                    Write(name, callback);
                    load = false;
                },
                this);
        return false;
    }
    // Held during Write so that a callback or event listener that asks for another save is turned
    // away by the test at the top.
    load = true;
    const bool saved = Write(name, callback);
    load = false;
    return saved;
}

// Stricter than SaveInternalOnly: a name that belongs to another project is refused, with no offer
// to replace it.
bool UISaving::NameFreeForSaving(const std::string& name) {
    if (name.empty()) {
        AlertPopup::ShowAlert("NoName", "No Name", "Please enter a save file name first!", false);
        return false;
    }
    if (name != savedAs_ && SaveSystem::IsValidName(name) &&
        Files().Exists(name, Folder(), kJson)) {
        AlertPopup::ShowAlert("SameName", "Name already Exists", "Please try with different name!",
                              false);
        return false;
    }
    return true;
}

// A successful save from the button also ends the work on this project: a new one is started,
// without a question because the old one has just been written. On failure the project and its
// name stay as they are.
bool UISaving::SaveInternal(const std::string& name, const Callback& callback) {
    if (!NameFreeForSaving(name)) return false;
    if (!Write(name, callback)) return false;
    if (selectFirstTextureSet) selectFirstTextureSet();
    SaveAndCreateNewLevel(false);
    DisplayEnterName(false);
    return true;
}

// Unlike SaveInternal this does not start a new project, because the action that raised the
// question decides what comes next.
bool UISaving::SaveForQuestion(const Callback& callback) {
    const std::string name = CurrentFileName();
    if (load || !NameFreeForSaving(name)) return false;
    load = true;
    const bool saved = Write(name, callback);
    load = false;
    return saved;
}

void UISaving::OnSaveDone(const std::string& fileName) {
    GetFileList("", Events::FileType::FloorMapFile);
    // Listeners receive the name with ".json", whereas savedAs_ and the name field hold it
    // without.
    Events::OnFileSaved.Invoke(fileName, FileType());
}

// The result tells whether the popup appeared, not what was answered. The cancel button means
// going on without saving, so it runs then directly. OK runs then only after a successful save and
// otherwise notDone, so a failed save does not throw the work away. When the result is false,
// neither of them will run.
bool UISaving::AskToSave(const std::string& text, const std::function<void()>& then,
                         const std::function<void()>& notDone) {
    AlertPopup* popup =
        AlertPopup::ShowAlert("save", "Save " + CurrentFileName() + "?", text, true, "No thanks!");
    if (!popup) return false;
    popup->OnClickCancelEvent.Add([then] { then(); }, this);
    popup->OnClickOKEvent.Add(
        [this, then, notDone] {
            // The thumbnails are taken as after any save, then the user's way goes on.
            const bool saved =
                SaveForQuestion([this](const std::string& fileName) { OnSaveDone(fileName); });
            if (saved)
                then();
            else if (notDone)
                notDone();
        },
        this);
    return true;
}

// Opening and creating.

bool UISaving::Readable(const std::string& text) const {
    // Callers ask this before Switch clears the scene, so that text with a reported problem leaves
    // the open project in place.
    IDataSerializer* s = Serializer();
    if (!s) return false;
    if (auto problem = s->ReadProblem(text)) {
        ShowError(*problem);
        return false;
    }
    return true;
}

// Needs a serializer and text that Readable has accepted, since the current project is cleared
// before the new one is built. The callers set savedAs_ afterwards, as only they know whether the
// text came from a project file.
void UISaving::Switch(const std::string& text, const std::string& name, bool sendLoadedEvent) {
    // The old project's items and the menus' rows go first, so that none outlives its objects.
    Events::OnRequestClearAll.Invoke(true, true, true);
    // Lets NoNeedToSave treat the project as unchanged right after it was opened.
    lastSaveContent = text;
    SetName(name);
    // An exception is logged here and does not reach the click or popup handler that began the
    // loading.
    try {
        Serializer()->DeserializeToScene(text);
    } catch (const std::exception& e) {
        RCLogger::LogError(std::string("[UISaving] ") + e.what(), kCategory);
    }
    if (sendLoadedEvent) Events::OnFileLoaded.Invoke(FileType());
}

void UISaving::OnRequestLoadFile(const std::string& name) {
    // Ignores further clicks on rows while an opening is under way, which includes the time the
    // save question is on screen.
    if (loading) return;
    loading = true;
    isNotNew = true;
    Load(true, name, true);
    Close();
}

void UISaving::Load(bool askSaving, const std::string& name, bool sendLoadedEvent) {
    // Captures by value because it may run from the popup, long after Load has returned. A load
    // that fails releases loading so that another row can be chosen.
    auto open = [this, name, sendLoadedEvent] {
        if (!LoadInternal(name, sendLoadedEvent)) loading = false;
    };
    if (askSaving && !NoNeedToSave()) {
        // loading is released in two more cases: when saving fails after OK, and when no popup
        // appeared and so neither callback will run.
        if (!AskToSave(kSaveCurrent, open, [] { loading = false; })) loading = false;
        return;
    }
    open();
}

bool UISaving::LoadInternal(const std::string& name, bool sendLoadedEvent) {
    // The checks from here to Readable come before Switch, so a missing, empty or unreadable file
    // costs the user nothing of the open project.
    if (!Serializer()) return false;
    const auto text = Files().LoadFileItem(name, Folder(), nullptr, kJson);
    if (!text) return false;
    if (text->empty()) {
        ShowError("The project \"" + name + "\" is empty and cannot be opened.");
        return false;
    }
    if (!Readable(*text)) return false;
    Switch(*text, name, sendLoadedEvent);
    // The project now owns this file, so saving under the same name replaces it without a
    // question.
    savedAs_ = name;
    return true;
}

bool UISaving::directLoad(const std::string& name, const std::string& path) {
    if (!Serializer()) return false;
    const auto text =
        SaveSystem::Create(SaveSystem::Mode::RESOURCES).LoadFileItem(name, path, nullptr, "");
    if (!text || text->empty() || !Readable(*text)) return false;
    Switch(*text, name, true);
    // The text came from the resources, so no private file belongs to it. With savedAs_ empty, a
    // save under a name already in use counts as touching another project.
    savedAs_.clear();
    Close();
    return true;
}

bool UISaving::LoadThisJson(const std::string& json, const std::string& name) {
    if (!Readable(json)) return false;
    jsonName = name;
    Switch(json, name, true);
    // Text handed in directly owns no file either, as in directLoad.
    savedAs_.clear();
    Close();
    return true;
}

bool UISaving::LoadSampleCatalog(const std::string& thisJson) {
    isNotNew = false;
    const bool opened = LoadThisJson(thisJson, "test");
    // LoadThisJson closes the menu only on success; this closes it after a refusal too.
    Close();
    return opened;
}

void UISaving::CreateNewScene() {
    isNotNew = false;
    // Nameless until the user names it: nothing can be saved over the previous project.
    SetName("");
    savedAs_.clear();
    // The old project is cleared before NewProject is announced, so listeners to that action start
    // from a cleared scene.
    Events::OnRequestClearAll.Invoke(true, true, true);
    Events::OnRequestButtonAction.Invoke(Events::Action::NewProject, true);
    Close();
    // createAction is separate from startAction, so the menu can behave one way at start-up and
    // another for each new project.
    switch (createAction) {
        case StartAction::OpenWizard:
            if (wizardPopup) wizardPopup();
            break;
        case StartAction::CreateNew:
            if (IDataSerializer* s = Serializer()) s->DeserializeToScene(s->SerializeEmpty(""));
            break;
        case StartAction::None:
            break;
    }
}

void UISaving::SaveAndCreateNewLevel(bool askSaving) {
    if (!askSaving || NoNeedToSave()) {
        CreateNewScene();
        return;
    }
    // Without a notDone callback a failed save simply leaves the open project where it is.
    AskToSave(
        kSaveCurrent, [this] { CreateNewScene(); }, nullptr);
}

// Leaving.

void UISaving::SaveAndQuitApp() {
    // The quitApplication hook, when set, replaces the engine's own quit. It receives true when no
    // question was needed and false once the question has been answered, by a save or by "No
    // thanks!".
    auto quit = [](bool keepUnsaved) {
        if (quitApplication)
            quitApplication(keepUnsaved);
        else
            engine::Application::Quit();
    };
    if (NoNeedToSave()) {
        quit(true);
        return;
    }
    AskToSave(
        kExitQuestion, [quit] { quit(false); }, nullptr);
}

void UISaving::SaveAndExitToScene(const std::string& sceneName) {
    // Holds its own copy of the scene name, as the popup may call it after this method has
    // returned.
    auto leave = [sceneName] { engine::SceneManager::LoadScene(sceneName); };
    if (NoNeedToSave()) {
        leave();
        return;
    }
    AskToSave(kExitQuestion, leave, nullptr);
}

void UISaving::DeleteDirect() {
    const std::string name = CurrentFileName();
    if (name.empty()) return;
    // The name is given up along with the file: if a file with this name turns up later, it counts
    // as another project's.
    if (savedAs_ == name) savedAs_.clear();
    UISavingItem::DeleteProject(name, thumbnailPrefix, Events::FileType::FloorMapFile);
}

void UISaving::DisplayEnterName(bool OnOrNot) {
    if (SaveAllGameObject) SaveAllGameObject->SetActive(OnOrNot);
}

// The list.

void UISaving::GetFileList(const std::string&, Events::FileType fileType) {
    // The type only decides whether the list is rebuilt; which files it shows depends on Folder.
    // BuildingRead and values above 3 leave it alone.
    if (fileType == Events::FileType::BuildingRead || static_cast<int>(fileType) > 3) return;
    OnLevelListChanged(Files().ListFileItems(Folder(), nullptr, "*" + kJson).list);
}

// Builds the rows anew instead of comparing lists, so pointers to old rows must not be kept across
// a call.
void UISaving::OnLevelListChanged(const std::vector<std::string>& names) {
    for (const auto& row : items)
        if (row) DetachAndDestroy(row->gameObject());
    items.clear();
    if (WhenNoProjectThere) WhenNoProjectThere->SetActive(names.empty());
    if (WhenAtLestOneProject) WhenAtLestOneProject->SetActive(!names.empty());
    ProjectThumbnailCache& pictures = ProjectThumbnailCache::Shared();
    const std::string prefix = PrefixName(thumbnailPrefix);
    for (const std::string& name : names) {
        // Ends the loop, since a missing prefab or container would fail for each further name as
        // well. The panels for an empty or filled list have been switched by then.
        if (!itemPrefab || !containerRect) break;
        engine::GameObject* go = engine::Instantiate(itemPrefab, containerRect->transform());
        if (!go) continue;
        go->transform()->localScale = engine::Vector3(1.0f);
        auto* row = go->GetComponent<UISavingItem>();
        if (!row) {
            DetachAndDestroy(go);
            continue;
        }
        // Comes first because the picture lookup below reads row->fileName.
        row->SetFilePath(name);
        row->thumbnailPrefix = thumbnailPrefix;
        row->fileType = FileType();
        row->OnSelect.Add(this, &UISaving::OnRequestLoadFile);
        row->SetImages(nullptr, pictures.ForProject(row->fileName, prefix));
        items.emplace_back(row);
    }
    // Has to wait until the loop is done, when the new rows have asked for their pictures.
    pictures.ForgetUnused();
    // A list rebuilt while a filter is typed keeps showing what the filter asks for.
    if (filterInputField && !filterInputField->text().empty())
        OnFilterChanged(filterInputField->text());
}

// Matches any part of the name regardless of case: "hou" keeps both "House" and "Lighthouse".
// Empty text is found in every name and so shows all rows again. Rows are hidden, not removed, so
// no file access is needed while typing.
void UISaving::OnFilterChanged(const std::string& text) {
    const std::string wanted = Lower(text);
    for (const auto& row : items)
        if (row)
            row->gameObject()->SetActive(Lower(row->fileName).find(wanted) != std::string::npos);
}

void UISaving::OnScreenShotSavedHandler(const std::string& name, Events::MenuType menuType) {
    // A new picture shows up by rebuilding the rows, which fetches their images again.
    if (menuType == Events::MenuType::FloorMapMenu || menuType == Events::MenuType::InteriorMenu)
        GetFileList(name, Events::FileType::FloorMapFile);
}

void UISaving::OnRequestAction(Events::Action action, bool) {
    if (action == Events::Action::Exit) SaveAndQuitApp();
}

void UISaving::OnProjectRenamed(const std::string& oldName, const std::string& newName) {
    // Only the open project matters here. savedAs_ has to follow the rename, or the next save
    // would take the project's own file for another's.
    if (savedAs_ != oldName) return;
    savedAs_ = newName;
    // A different name that the user has typed in the meantime is kept.
    if (CurrentFileName() == oldName) SetName(newName);
}

}  // namespace Corvane::Designer::UI
