/*
 * Fills in the steps that FloorMapMenuBase leaves to the concrete menu. Awake publishes the
 * instance and wires one create button per menu item, and the Unity-style callbacks pass on to the
 * base's own start, update and destroy steps. The remaining overrides name a new entry, show which
 * item draws and set the exit button's state.
 */
#include "ui/menus/MyUIFloorMapMenu.h"

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/menus/CloseAll.h"
#include "ui/menus/UIBaseItem.h"
#include "ui/menus/UIButton.h"

namespace Corvane::Designer {

namespace {
// Null both for a missing button and for a button without a UIButton.
Tovrin::UIButton* ToggleOf(const engine::Ref<engine::ui::Button>& b) {
    return b ? b->GetComponent<Tovrin::UIButton>() : nullptr;
}
}  // namespace

const engine::Template* MyUIFloorMapMenu::GetUIItemPrefabByType(
    DataModel::FloorMapItemType type) const {
    for (const MyMenuItem& m : menuItems)
        if (m.type == type) return &m.UIItemPrefab;
    return nullptr;
}

void MyUIFloorMapMenu::Awake() {
    instance = this;
    for (MyMenuItem& m : menuItems) WireCreateButton(m.createBtn.get(), m.UIItemPrefab, m.type);
    AwakeMenu();
    if (Tovrin::UIButton* exit = ToggleOf(exitDrawModeBtn)) exit->itOff();
}

void MyUIFloorMapMenu::Start() {
    StartMenu();
}

void MyUIFloorMapMenu::Update() {
    UpdateMenu();
}

void MyUIFloorMapMenu::OnDestroy() {
    DestroyMenu();
    // Another menu may have taken the slot in its own Awake, so only this menu's own reference is
    // cleared.
    if (instance.get() == this) instance = nullptr;
}

void MyUIFloorMapMenu::OnCreateStarting() {
    if (Tovrin::CloseAll* closer = Tovrin::CloseAll::instance.get()) closer->CloseOpenPenal();
}

void MyUIFloorMapMenu::OnNewItemCreated(UIBaseItem* entry) {
    // If the list already holds the new entry, two earlier rooms make the third one "Room 3".
    int count = 0;
    for (UIBaseItem* e : Entries())
        if (e->sequencingItemType == entry->sequencingItemType) ++count;
    entry->SetName(DataModel::FloorMapItemTypeName(entry->sequencingItemType) + " " +
                   std::to_string(count));
    // The dialog offers that name, so confirming it at once keeps it.
    if (displayForCreateX) displayForCreateX(entry);
}

void MyUIFloorMapMenu::ShowExitDrawMode(bool show) {
    if (Tovrin::UIButton* exit = ToggleOf(exitDrawModeBtn))
        exit->onOff(show);
    else if (exitDrawModeBtn)
        exitDrawModeBtn->interactable = show;
}

void MyUIFloorMapMenu::ShowDrawingName(UIBaseItem* item) {
    if (compoName) compoName->text = item ? item->Name().value_or("") : "";
}

void MyUIFloorMapMenu::OnIsolateApplied(UIBaseItem* item) {
    engine::Debug::Log("item name" + item->gameObject()->name);
    item->DisableAllDisplayButtion(isolated);
}

}  // namespace Corvane::Designer
