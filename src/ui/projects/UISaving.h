#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameEditorEvents.h"
#include "engine/core/GameObject.h"
#include "maths/Springs.h"
#include "ui/menus/E_GenericLeftMenu.h"

namespace engine {
namespace ui {
class Button;
class CanvasGroup;
class CanvasScaler;
class InputField;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Corvane::Designer {
class BaseSerializable;
class IDataSerializer;
}  // namespace Corvane::Designer

namespace Corvane::Designer::UI {

class UISavingItem;

// The project browser: the side panel that lists the saved projects and owns the current
// project's name. It saves the current project, opens a project from the list, a sample or a
// plan text, starts new projects and asks whether to save before the user leaves a project.
//
// A project counts as saved, and its text as the saved one, only once the file was written. A
// project is opened only when its text reads; the editor, its name and its menus change only
// then. A new project starts without a name, so that nothing is saved over the previous one
// until the user names it. Saving over a file asks first unless the file is the project's own.
class UISaving : public E_GenericLeftMenu {
  public:
    using Events = Corvane::Events::GameEditorEvents;
    using Callback = std::function<void(const std::string&)>;

    enum class ThumbnailPrefixes : int { Interior = 0, Floormap = 1 };
    enum class StartAction : int { None = 0, OpenWizard = 1, CreateNew = 2 };

    static constexpr const char* kExitQuestion = "Do you want to save before exiting?";

    static inline UISaving* instance = nullptr;
    // From a list open until the walk-through view's return clears it: further opens from the
    // list are ignored meanwhile. Also cleared when the open did not happen.
    static inline bool loading = false;
    // Shows the start wizard; unset, the wizard is left out.
    static inline std::function<void()> wizardPopup;
    // Selects the first building texture set, as its button would; unset, nothing is selected.
    static inline std::function<void()> selectFirstTextureSet;
    // Quits the app. `keepUnsaved`: it quits without having asked (a save moments ago), so the
    // changes since are kept for recovery. Unset, the app quits at once.
    static inline std::function<void(bool keepUnsaved)> quitApplication;

    // The scene already holds the editor; otherwise the scene of build index 1 is loaded on top.
    bool secondSceneAlreadyOpen = true;
    Maths::FloatSpring savingFeedbackSpring;
    engine::Template itemPrefab;
    engine::Ref<engine::ui::RectTransform> containerRect;
    std::vector<engine::Ref<UISavingItem>> items;
    engine::Ref<engine::GameObject> savingFeedback;
    engine::Ref<engine::ui::RectTransform> savingFeedbackRt;
    engine::Ref<engine::ui::Button> saveButton;
    engine::Ref<engine::ui::InputField> saveNameInputField;
    engine::Ref<engine::ui::InputField> filterInputField;
    // Found in the scene when unset.
    mutable engine::Ref<BaseSerializable> dataSerializer;
    // Seconds since start of the last save; 0 = never.
    float lastSaveTime = 0.0f;
    std::string lastSaveContent;
    ThumbnailPrefixes thumbnailPrefix = ThumbnailPrefixes::Floormap;
    StartAction startAction = StartAction::None;
    StartAction createAction = StartAction::None;
    engine::Ref<engine::GameObject> SaveAllGameObject;
    engine::Ref<engine::GameObject> WhenNoProjectThere;
    engine::Ref<engine::GameObject> WhenAtLestOneProject;
    // Optional: with it, the closed x is worked out from its reference width.
    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    float scallerFactor = 1.0f;
    float tempAdded = 0.0f;
    std::string jsonName;
    bool isNotNew = false;
    bool load = false;
    // Optional: faded out while the panel is closed, so that its controls can neither be pressed
    // nor found off screen.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    // "Floormap" or "Interior".
    static std::string PrefixName(ThumbnailPrefixes prefix);

    std::string CurrentFileName() const;
    // The name of the project file the editor's project was read from or last written to; empty
    // for a new project or a sample.
    const std::string& SavedFileName() const { return savedAs_; }

    bool AutoSave(const Callback& callback);
    bool SaveInternalOnly(const std::string& name, const Callback& callback);
    bool SaveInternal(const std::string& name, const Callback& callback);
    void OnSaveDone(const std::string& fileName);
    bool NoNeedToSave();

    void Load(bool askSaving, const std::string& name, bool sendLoadedEvent);
    bool LoadInternal(const std::string& name, bool sendLoadedEvent);
    bool directLoad(const std::string& name, const std::string& path);
    bool LoadThisJson(const std::string& json, const std::string& name);
    bool LoadSampleCatalog(const std::string& thisJson);
    void OnRequestLoadFile(const std::string& name);
    void CreateNewScene();
    void SaveAndCreateNewLevel(bool askSaving);
    void SaveAndQuitApp();
    virtual void SaveAndExitToScene(const std::string& sceneName);
    void DeleteDirect();
    void DisplayEnterName(bool OnOrNot);

    void GetFileList(const std::string& arg, Events::FileType fileType);
    void OnLevelListChanged(const std::vector<std::string>& names);
    void OnFilterChanged(const std::string& text);
    void OnScreenShotSavedHandler(const std::string& name, Events::MenuType menuType);
    void OnRequestAction(Events::Action action, bool active);
    // A row renamed a project: the open one keeps its file under the new name.
    void OnProjectRenamed(const std::string& oldName, const std::string& newName);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Open(bool close) override;

  private:
    IDataSerializer* Serializer() const;
    std::string Folder() const;
    Events::FileType FileType() const;
    void SetName(const std::string& name);
    // Writes the scene's text as name + ".json"; on success remembers it as saved.
    bool Write(const std::string& name, const Callback& callback);
    // Refuses an empty name, and the name of another project's file.
    bool NameFreeForSaving(const std::string& name);
    // The save of the save question: over the project's own file, never over another one.
    bool SaveForQuestion(const Callback& callback);
    // Asks the save question; `then` runs after "No thanks!" and after a save that worked,
    // `notDone` (if any) after a save that did not. False when the question could not be shown.
    bool AskToSave(const std::string& text, const std::function<void()>& then,
                   const std::function<void()>& notDone);
    // Opens a text that was checked to read: clears the old project, its items and rows first.
    void Switch(const std::string& text, const std::string& name, bool sendLoadedEvent);
    bool Readable(const std::string& text) const;
    void ShowFeedback();
    void ApplyClosedLook();

    std::string savedAs_;
};

}  // namespace Corvane::Designer::UI
