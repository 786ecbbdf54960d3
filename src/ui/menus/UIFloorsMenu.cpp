/*
 * Manages the list of floors and switches the editor between one floor and a preview of the whole
 * building. The list itself is the child order of the container, top floor first, while floor
 * indexes count from the ground, so lookups convert between the two. Choosing a floor runs through
 * Select, which saves, clears, requests the new floor and updates the titles. The preview steps
 * through the same entries with `currentFloorIndex`, and `editorShowsCurrentFloor_` stops the
 * emptied editor from being saved over a floor.
 */
#include "ui/menus/UIFloorsMenu.h"

#include <algorithm>

#include "core/AppController.h"
#include "core/RCLogger.h"
#include "data/BaseReader.h"
#include "data/FloorMapSerializer.h"
#include "editor/RCInputs.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/menus/UIFloorItem.h"
#include "ui/projects/AlertPopup.h"

namespace Corvane::Designer {

namespace {

using Events = Corvane::Events::GameEditorEvents;
using engine::CameraControllerRequests;

// Without an AppController the menu is idle and never previewing, so editing floors works without
// one.
bool Idle() {
    return !AppController::Instance ||
           AppController::Instance->State() == AppController::States::Idle;
}

bool Previewing() {
    return AppController::Instance &&
           AppController::Instance->State() == AppController::States::PreviewBuilding;
}

void SetState(AppController::States state) {
    if (AppController::Instance) AppController::Instance->SetState(state);
}

// Out of the list at once, gone at the end of the frame.
void DetachAndDestroy(engine::GameObject* go) {
    go->SetActive(false);
    // Leaving the parent shifts the later children down by one, so a loop over child indexes has
    // to run backwards, as in Awake.
    go->transform()->SetParent(nullptr);
    engine::Destroy(go);
}

constexpr float kGroundMoveSeconds = 1.0f;

}  // namespace

void UIFloorsMenu::ShowPreviewAlert() {
    AlertPopup::ShowAlert("ExitPreview", "Exit Preview", "You must first exit the preview mode",
                          false, "Cancel");
}

engine::Transform* UIFloorsMenu::Container() const {
    return containerRect ? containerRect->transform() : nullptr;
}

// Children that are dying or carry no UIFloorItem are skipped, so a position in the result can
// differ from the sibling index. A null container gives an empty list.
std::vector<UIFloorItem*> UIFloorsMenu::EntriesOf(const engine::Transform* container) {
    std::vector<UIFloorItem*> out;
    if (!container) return out;
    for (int i = 0; i < container->childCount(); ++i) {
        engine::GameObject* go = container->GetChild(i)->gameObject();
        if (go->IsDestroyRequested()) continue;
        if (auto* e = go->GetComponent<UIFloorItem>()) out.push_back(e);
    }
    return out;
}

std::vector<UIFloorItem*> UIFloorsMenu::Entries() const {
    return EntriesOf(Container());
}

void UIFloorsMenu::CreateNewUIItem(const DataModel::FloorMapLevel& seq) {
    CreateUIItem(uiItemPrefab, seq.uniqueId.value_or(""));
    StartAutoScroll();
}

UIFloorItem* UIFloorsMenu::CreateUIItem(const engine::Template& prefab,
                                        const std::string& floorUniqueId) {
    engine::Transform* parent = Container();
    engine::GameObject* go = prefab ? engine::Instantiate(prefab, parent)
                                    : engine::GameObject::Create("FloorItem", parent);
    if (!go) return nullptr;
    go->transform()->localScale = engine::Vector3(1.0f);
    go->transform()->SetAsFirstSibling();
    UIFloorItem* item = go->GetComponent<UIFloorItem>();
    if (!item) item = go->AddComponent<UIFloorItem>();
    // The id and the prefix must be set before LoadThumbnail, which builds the picture's name from
    // both.
    item->floorUniqueId = floorUniqueId;
    item->thumbnailPrefix = thumbnailPrefix;
    item->OnSelect.Add(this, &UIFloorsMenu::OnSelectFloor);
    item->OnDelete.Add(this, &UIFloorsMenu::OnDelete);
    item->OnDuplicate.Add(this, &UIFloorsMenu::OnDuplicateUIItem);
    item->OnMove.Add(this, &UIFloorsMenu::OnMoveUIItem);
    item->ShowButtons(showItemButtons);
    item->LoadThumbnail();
    // The entries below the new one keep their names; every name follows the new count.
    UpdateItems();
    return item;
}

std::vector<std::string> UIFloorsMenu::GetItemsData() const {
    std::vector<std::string> ids;
    const std::vector<UIFloorItem*> entries = Entries();
    // Walks backwards to turn the top-down list into ground-up order: entries C, B, A give the ids
    // of A, B, C.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        ids.push_back((*it)->floorUniqueId);
    return ids;
}

// Index 0 is the last entry: with three entries, index 0 reads entries[2] and index 2 reads
// entries[0]. An unknown id also gives 0, so the result alone does not prove that the floor
// exists.
int UIFloorsMenu::GetFloorIndexFromUniqueId(const std::string& id) const {
    const std::vector<UIFloorItem*> entries = Entries();
    const int n = static_cast<int>(entries.size());
    for (int index = 0; index < n; ++index)
        if (entries[n - 1 - index]->floorUniqueId == id) return index;
    return 0;
}

UIFloorItem* UIFloorsMenu::EntryAtFloorIndex(int index) const {
    const std::vector<UIFloorItem*> entries = Entries();
    const int n = static_cast<int>(entries.size());
    // An index outside the list gives null, which callers use as the test for a floor being there.
    if (index < 0 || index >= n) return nullptr;
    return entries[n - 1 - index];
}

void UIFloorsMenu::OnClickCreateNew() {
    Events::OnRequestFloorAction.Invoke(Events::FloorAction::Add, "");
}

void UIFloorsMenu::OnDuplicateUIItem(const std::string& uniqueFloorId) {
    if (!Idle()) return ShowPreviewAlert();
    Events::OnRequestFloorAction.Invoke(Events::FloorAction::Duplicate, uniqueFloorId);
}

void UIFloorsMenu::OnDelete(UIFloorItem* item) {
    if (!Idle()) return ShowPreviewAlert();
    // Without a floor to show, whatever is drawn next would belong to no floor and be dropped
    // on saving.
    if (Entries().size() == 1) {
        AlertPopup::ShowAlert("lastFloor", "Last Floor", "A plan keeps at least one floor.", false);
        return;
    }
    // Everything needed later is read while the entry is still listed. The id is a copy because
    // the entry is about to be destroyed, and once it is detached its index could no longer be
    // found.
    const std::string id = item->floorUniqueId;
    const bool current = id == currentFloorId;
    const int index = GetFloorIndexFromUniqueId(id);
    Events::OnRequestFloorAction.Invoke(Events::FloorAction::Remove, id);
    // The first argument false keeps the floor entries: OnRequestClearAll below returns at once
    // for it.
    if (current) Events::OnRequestClearAll.Invoke(false, true, true);
    DetachAndDestroy(item->gameObject());
    UpdateItems();
    if (!current) return;
    // The editor never shows a floor the plan no longer has: the floor below takes over (the
    // new ground floor when the ground floor went).
    currentFloorId.clear();
    // Deleting index 2 selects index 1; deleting index 0 selects index 0 again, which is now the
    // former second floor. The false stops Select from saving the scene, whose contents belonged
    // to the deleted floor.
    if (UIFloorItem* next = EntryAtFloorIndex(std::max(0, index - 1))) Select(next, false);
}

void UIFloorsMenu::OnMoveUIItem(bool) {
    UpdateItems();
}

void UIFloorsMenu::OnSelectFloor(UIFloorItem* item) {
    Select(item, true);
}

void UIFloorsMenu::Select(UIFloorItem* item, bool keepShownEdits) {
    // The shown floor's edits go into the project in memory first: the scene holds one floor
    // only, and the clear below would drop them.
    if (keepShownEdits && editorShowsCurrentFloor_ && Idle())
        if (auto* serializer = engine::FindObjectOfType<FloorMapSerializer>(true))
            if (serializer->IsProjectCreatedOrOpened(false)) serializer->SerializeScene();
    // The clear sits between saving and the request: earlier it would drop the edits, later it
    // would wipe the floor just requested.
    Events::OnRequestClearAll.Invoke(false, true, true);
    Events::OnRequestFloorAction.Invoke(Events::FloorAction::Select, item->floorUniqueId);
    // Changes only after the request, so while the Select action is handled, `currentFloorId`
    // still names the previous floor.
    currentFloorId = item->floorUniqueId;
    editorShowsCurrentFloor_ = true;
    ShowFloorName(item->GetName());
    ShowPreviewUI(false);
    MoveToGround();
    ClosePanel();
}

void UIFloorsMenu::CreateNewScene() {
    Events::OnRequestClearAll.Invoke(false, true, true);
    Events::OnRequestButtonAction.Invoke(Events::Action::NewFloor, true);
    ClosePanel();
}

// Names depend on position, so adding, deleting or moving one entry can change others. The entries
// are renamed first because the title takes its text from GetName, which reads the label.
void UIFloorsMenu::UpdateItems() {
    for (UIFloorItem* e : Entries()) e->SetName();
    if (!currentFloorId.empty())
        for (UIFloorItem* e : Entries())
            if (e->floorUniqueId == currentFloorId) ShowFloorName(e->GetName());
}

void UIFloorsMenu::OnScreenShotSaved(const std::string& name, Events::MenuType menuType) {
    if (menuType != Events::MenuType::FloorsMenu) return;
    // Matches by looking for the floor's id inside the picture's name. Entries without an id are
    // passed over, since an empty string is found in every name.
    for (UIFloorItem* e : Entries())
        if (!e->floorUniqueId.empty() && name.find(e->floorUniqueId) != std::string::npos)
            e->LoadThumbnail();
}

void UIFloorsMenu::OnRequestClearAll(bool clearFloorsUI, bool, bool) {
    if (!clearFloorsUI) return;
    // A new or newly opened project, whose first floor the serializer shows.
    editorShowsCurrentFloor_ = true;
    // Entries() returns a separate vector, so detaching entries during the loop does not disturb
    // it.
    for (UIFloorItem* e : Entries()) DetachAndDestroy(e->gameObject());
    // The preview was of the project before: the new one opens for editing, on the ground.
    if (Previewing()) {
        // The entries are already gone, so there is no floor to select as ExitPreview does; state,
        // controls and camera height are reset directly.
        SetState(AppController::States::Idle);
        ShowPreviewUI(false);
        currentFloorIndex = 0;
        MoveToGround();
    }
}

void UIFloorsMenu::TogglePreview() {
    if (Previewing())
        ExitPreview();
    else
        ShowPreview();
    ClosePanel();
}

void UIFloorsMenu::ShowPreview() {
    // Only a saved plan can be built whole; a failed save reports itself.
    UI::UISaving* browser = UI::UISaving::instance;
    if (!autoSave && !browser) {
        RCLogger::LogWarning(
            "[UIFloorsMenu] No project browser to save the plan: the preview "
            "cannot start",
            RCLogger::LogCategory::Floormap);
        return;
    }
    // `autoSave` takes precedence over the browser, which the check above guarantees to exist when
    // `autoSave` is unset. The state changes only after a successful save, so a failure leaves the
    // editor as it was.
    if (!(autoSave ? autoSave() : browser->AutoSave(nullptr))) return;
    const std::string fileName =
        currentFileName ? currentFileName() : (browser ? browser->CurrentFileName() : "");
    SetState(AppController::States::PreviewBuilding);
    // The reader empties the editor; from here on the floor shown is the building's, and
    // leaving must not write the empty editor over any floor.
    editorShowsCurrentFloor_ = false;
    ShowPreviewUI(true);
    if (finalBuilding) finalBuilding->ReplaceAndLoad(fileName, true);
    CameraControllerRequests::OnForcePerspective.Invoke();
    // Starts the preview on the floor being edited, or on the ground floor if its id is not in the
    // list.
    currentFloorIndex = GetFloorIndexFromUniqueId(currentFloorId);
    MoveToFloor();
}

void UIFloorsMenu::ExitPreview() {
    RCLogger::Log("[UIFloorMapMenu] OnClickExitPreview", RCLogger::LogCategory::Floormap);
    SetState(AppController::States::Idle);
    ShowPreviewUI(false);
    // Raises the entry's own event, so the floor opens just as if its button had been clicked.
    // That ends in Select with keepShownEdits true, but `editorShowsCurrentFloor_` is still false
    // here, so nothing is saved; Select then sets it back to true.
    if (UIFloorItem* shown = EntryAtFloorIndex(currentFloorIndex)) shown->OnSelect.Invoke(shown);
    // Select has already asked for this if a floor was found; the call here also covers an index
    // without an entry.
    MoveToGround();
    if (finalBuilding) finalBuilding->Unload();
}

void UIFloorsMenu::OnClickFloorUp() {
    // May step past the top; MoveToFloor brings it back. With three floors, index 2 becomes 3 and
    // is clamped to 2.
    ++currentFloorIndex;
    MoveToFloor();
}

void UIFloorsMenu::OnClickFloorDown() {
    --currentFloorIndex;
    MoveToFloor();
}

void UIFloorsMenu::MoveToFloor() {
    const int count = static_cast<int>(Entries().size());
    // No floors: nothing to step through.
    if (count == 0) return;
    currentFloorIndex = std::clamp(currentFloorIndex, 0, count - 1);
    // The height is the storey height times the index: with walls of 3, index 2 raises the ground
    // to 6 and index 0 leaves it at 0. Without an AppController it stays at 0 for every floor.
    const float storey = AppController::Instance ? AppController::Instance->wallsHeight : 0.0f;
    CameraControllerRequests::OnChangeGroundHeight.Invoke(
        storey * static_cast<float>(currentFloorIndex), kGroundMoveSeconds);
    if (UIFloorItem* shown = EntryAtFloorIndex(currentFloorIndex)) {
        // The id follows the floor viewed in the preview, although the editor does not hold that
        // floor's items.
        currentFloorId = shown->floorUniqueId;
        ShowFloorName(shown->GetName());
    }
}

void UIFloorsMenu::ShowFloorName(const std::string& name) {
    if (subTitleTxt) subTitleTxt->text = name;
    if (previewFloorTxt) previewFloorTxt->text = name;
}

void UIFloorsMenu::MoveToGround() {
    CameraControllerRequests::OnChangeGroundHeight.Invoke(0.0f, kGroundMoveSeconds);
}

void UIFloorsMenu::ClosePanel() {
    // Closing a closed panel would wake its see-through background, which then never fades
    // out and catches every tap on the screen.
    if (isOpen) Close();
}

void UIFloorsMenu::ShowPreviewUI(bool show) {
    if (previewUI) previewUI->SetActive(show);
}

void UIFloorsMenu::StartAutoScroll() {
    // Starting from the present position makes the list glide to the new entry instead of jumping.
    // Without a scroll view the spring starts at its target.
    scrollSpring.Value = scrollRect ? scrollRect->verticalNormalizedPosition() : 1.0f;
    scrollSpring.completed = false;
    targetScrollY = 1.0f;
    autoScroll = true;
}

void UIFloorsMenu::Awake() {
    instance = this;
    // Set in Awake so that the values are in place before Start calls GenericLeftMenu::Start. The
    // panel slides between -240 and 240 while the background fades between clear and 40 percent
    // black.
    openX = 240.0f;
    closedX = -240.0f;
    openBgColorTarget = {0.0f, 0.0f, 0.0f, 0.4f};
    closedBgColorTarget = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!containerRect) {
        // A menu set up without a list still keeps the floor order for the serializer.
        engine::GameObject* list = engine::ui::CreateUIObject("Floors", transform());
        containerRect = list->GetComponent<engine::ui::RectTransform>();
    }
    if (createBtn) createBtn->onClick.Add(this, &UIFloorsMenu::OnClickCreateNew);
    if (previewBuildingBtn) previewBuildingBtn->onClick.Add(this, &UIFloorsMenu::TogglePreview);
    // Both buttons share one handler, because TogglePreview decides from the current state whether
    // to enter or leave.
    if (exitPreviewModeBtn) exitPreviewModeBtn->onClick.Add(this, &UIFloorsMenu::TogglePreview);
    if (floorUpBtn) floorUpBtn->onClick.Add(this, &UIFloorsMenu::OnClickFloorUp);
    if (floorDownBtn) floorDownBtn->onClick.Add(this, &UIFloorsMenu::OnClickFloorDown);
    ShowPreviewUI(false);
    engine::Transform* list = Container();
    // Empties the container of whatever the scene placed in it, so the list starts without floors.
    // It runs from the last child down because each detachment shortens the list.
    for (int i = list->childCount() - 1; i >= 0; --i)
        DetachAndDestroy(list->GetChild(i)->gameObject());
}

void UIFloorsMenu::Start() {
    GenericLeftMenu::Start();
    Events::OnRequestClearAll.Add(this, &UIFloorsMenu::OnRequestClearAll);
    Events::OnScreenShotSaved.Add(this, &UIFloorsMenu::OnScreenShotSaved);
}

void UIFloorsMenu::Update() {
    GenericLeftMenu::Update();
    // Escape leaves the preview as "Exit preview" does; the editor stays open.
    if (RCInputs::EscapePressed() && Previewing()) ExitPreview();
    // The serializer names the current floor directly when it opens a plan.
    if (currentFloorId != subTitleFloorId_) {
        // Remembered before the search, so the search runs once per change of id. If no entry has
        // the id yet, the title stays until UpdateItems finds a match.
        subTitleFloorId_ = currentFloorId;
        for (UIFloorItem* e : Entries())
            if (e->floorUniqueId == currentFloorId) ShowFloorName(e->GetName());
    }
    if (!autoScroll) return;
    // The callback ends the automatic scrolling, after which the user's own scrolling is no longer
    // overridden. The value returned by that last call is still applied below.
    const float y = scrollMove.Update(scrollSpring, targetScrollY, [this] { autoScroll = false; });
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(y);
}

void UIFloorsMenu::OnDestroy() {
    // Undoes the registrations made in Start, so the bus does not call a menu that no longer
    // exists.
    Events::OnRequestClearAll.Remove(this, &UIFloorsMenu::OnRequestClearAll);
    Events::OnScreenShotSaved.Remove(this, &UIFloorsMenu::OnScreenShotSaved);
    if (instance.get() == this) instance = nullptr;
}

}  // namespace Corvane::Designer
