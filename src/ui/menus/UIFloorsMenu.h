#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameEditorEvents.h"
#include "data/FloorMapRecords.h"
#include "engine/core/GameObject.h"
#include "maths/Springs.h"
#include "ui/menus/GenericLeftMenu.h"
#include "ui/projects/UISaving.h"

namespace engine::ui {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace Corvane::Designer {

class BaseReader;
class UIFloorItem;

// The floors of the open plan, one entry per floor, top floor first; new entries go on top.
// From it the user picks the floor to edit, adds, duplicates, deletes and reorders floors, and
// enters or leaves the preview of the whole building. The menu asks the serializer through the
// floor actions of the bus; the serializer answers with CreateNewUIItem.
class UIFloorsMenu : public UI::GenericLeftMenu {
  public:
    static inline engine::Ref<UIFloorsMenu> instance;

    // An entry without a template: a bare UIFloorItem, enough to keep the floor order.
    engine::Template uiItemPrefab;
    float itemOffset = 2.0f;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> containerRect;
    engine::Ref<engine::Transform> sceneContainer;
    engine::Ref<engine::ui::Button> createBtn, previewBuildingBtn, exitPreviewModeBtn, floorUpBtn,
        floorDownBtn;
    // Controls shown only during the preview.
    engine::Ref<engine::GameObject> previewUI;
    UI::UISaving::ThumbnailPrefixes thumbnailPrefix = UI::UISaving::ThumbnailPrefixes::Floormap;
    std::string currentFloorId;
    int currentFloorIndex = 0;
    engine::Ref<engine::ui::Text> subTitleTxt;
    // The shown floor's name among the preview's controls, where the panel with the subtitle is
    // closed.
    engine::Ref<engine::ui::Text> previewFloorTxt;
    // Builds the whole saved building for the preview.
    engine::Ref<BaseReader> finalBuilding;
    bool showItemButtons = true;
    Maths::Springs scrollMove;
    Maths::FloatSpring scrollSpring;
    float targetScrollY = 0.0f;
    bool autoScroll = false;
    // Saves the plan silently under its name before the preview and tells whether it was
    // written. Unset: the project browser's AutoSave.
    std::function<bool()> autoSave;
    // The open project's name, whose saved file the preview builds. Unset: the project
    // browser's name field.
    std::function<std::string()> currentFileName;

    const std::string& CurrentFloorId() const { return currentFloorId; }
    // False from the start of the preview until a floor is shown again: the editor then holds
    // no floor's items, and its empty rows must not stand for any floor.
    bool EditorShowsCurrentFloor() const { return editorShowsCurrentFloor_; }

    // The entry of the floor, placed on top.
    void CreateNewUIItem(const DataModel::FloorMapLevel& seq);
    UIFloorItem* CreateUIItem(const engine::Template& prefab, const std::string& floorUniqueId);
    // The entries' floor ids from the ground floor upwards: the order floors are saved in.
    std::vector<std::string> GetItemsData() const;
    // The live entries, top floor first.
    std::vector<UIFloorItem*> Entries() const;
    static std::vector<UIFloorItem*> EntriesOf(const engine::Transform* container);
    // Searching from the ground floor up; 0 when no entry has the id.
    int GetFloorIndexFromUniqueId(const std::string& id) const;
    UIFloorItem* EntryAtFloorIndex(int index) const;

    void OnClickCreateNew();
    void OnDuplicateUIItem(const std::string& uniqueFloorId);
    void OnDelete(UIFloorItem* item);
    void OnMoveUIItem(bool moveUp);
    void OnSelectFloor(UIFloorItem* item);
    void CreateNewScene();
    void UpdateItems();
    void OnScreenShotSaved(const std::string& name, Events::GameEditorEvents::MenuType menuType);
    void OnRequestClearAll(bool clearFloorsUI, bool clearFloorMapUI, bool clearScene);

    void TogglePreview();
    void ShowPreview();
    void ExitPreview();
    void OnClickFloorUp();
    void OnClickFloorDown();
    void MoveToFloor();
    void MoveToGround();

    // The alert of every floor request refused outside editing.
    static void ShowPreviewAlert();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Transform* Container() const;
    void ShowPreviewUI(bool show);
    void ClosePanel();
    void StartAutoScroll();
    void Select(UIFloorItem* item, bool keepShownEdits);
    void ShowFloorName(const std::string& name);

    std::string subTitleFloorId_;
    // Whether the editor holds the items of currentFloorId, so that a switch may keep them.
    bool editorShowsCurrentFloor_ = true;
};

}  // namespace Corvane::Designer
