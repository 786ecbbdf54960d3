#pragma once

#include <string>
#include <vector>

#include "core/AppController.h"
#include "data/FloorMapRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "maths/Springs.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace Corvane::Designer {

class FloorMapSerializer;
class UIBaseItem;

// What both forms of the floor-map menu share: the list of entries of the shown floor, making
// new items with their controller and drawer, draw mode kept on at most one item, isolation and
// the list's glide to its end. The two menus differ only in the hooks below.
class FloorMapMenuBase {
  public:
    float itemOffset = 2.0f;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> containerRect;
    engine::Ref<engine::Transform> sceneContainer;
    std::vector<engine::Ref<UIBaseItem>> list;
    engine::Ref<FloorMapSerializer> serializer;
    engine::Ref<engine::ui::Button> exitDrawModeBtn;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    bool isCreateMenuOpen = true;
    Maths::Springs scrollMove;
    Maths::FloatSpring scrollSpring;
    float targetScrollY = 0.0f;
    bool autoScroll = false;
    bool isolated = false;
    engine::Ref<UIBaseItem> itemIsolated;

    virtual ~FloorMapMenuBase() = default;

    // The entry template of the first create button of this type; null when there is none.
    virtual const engine::Template* GetUIItemPrefabByType(
        DataModel::FloorMapItemType type) const = 0;

    UIBaseItem* CreateUIItem(const engine::Template& prefab, DataModel::FloorMapItemType type);
    // newCreated: made by a create button, so the entry keeps its template's values unless the
    // data brings points.
    UIBaseItem* CreateNewUIItem(const DataModel::FloorMapItem& seq, const engine::Template& prefab,
                                DataModel::FloorMapItemType type, bool newCreated = false);
    // Recreates a stored item (not as newly created), then leaves draw mode on every item.
    UIBaseItem* CreateNewUIItem(const DataModel::FloorMapItem& seq,
                                const std::string& sequenceType);
    // One item per entry, in list order.
    std::vector<DataModel::FloorMapItem> GetItemsData() const;
    // The entries of the list, in order, without those deleted this frame.
    std::vector<UIBaseItem*> Entries() const;

    void OnDrawModeToggled(UIBaseItem* item, bool active);
    void OnClickExitDrawMode();
    void DisableDrawModeOnItems(bool drawMode, UIBaseItem* exceptItem);
    void OnDuplicateUIItem(const DataModel::FloorMapItem& s, DataModel::FloorMapItemType type);
    void OnIsolate(UIBaseItem* item, bool active);
    void HideSequences(bool displayed);
    void OnAppStateChange(AppController::States state);
    void OnRequestClearAll(bool clearFloorsUI, bool clearFloorMapUI, bool clearScene);
    void OnAutoScrollComplete() { autoScroll = false; }

  protected:
    virtual engine::Behaviour* Self() = 0;
    // Before anything else of a creation, and once a project is known to be open.
    virtual void OnCreateStarting() {}
    virtual void OnCreateAllowed() {}
    virtual void OnNewItemCreated(UIBaseItem*) {}
    virtual void ShowExitDrawMode(bool show) = 0;
    virtual void ShowDrawingName(UIBaseItem*) {}
    virtual void OnIsolateApplied(UIBaseItem*) {}

    // Creation: finds the serializer, links the editor's questions to the entries, empties the
    // list. Start and destruction: the bus and the application state. Per frame: escape and
    // the glide.
    void AwakeMenu();
    void StartMenu();
    void UpdateMenu();
    void DestroyMenu();
    // Wires a create button to make a new item of `type` from `prefab`.
    void WireCreateButton(engine::ui::Button* button, const engine::Template& prefab,
                          DataModel::FloorMapItemType type);

  private:
    // The entry template of `type`; without one, the user and the log are told and it is null.
    const engine::Template* TemplateOrReport(DataModel::FloorMapItemType type) const;
    void StartAutoScroll();
    void DestroyEntries();

    // A glide was asked for and the list has not yet come to rest at its target.
    bool settling_ = false;
    int restFrames_ = 0;
};

}  // namespace Corvane::Designer
