#include "app/PlanRestore.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapSerializer.h"
#include "editor/ControlPoint.h"
#include "engine/core/GameObject.h"
#include "ui/menus/MyUIBuildingSettings.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/menus/UIBaseItem.h"
#include "ui/menus/UIBuildingSettings.h"
#include "ui/menus/UIFloorItem.h"
#include "ui/menus/UIFloorsMenu.h"

namespace Tovrin {

using namespace Corvane::Designer;
using DataModel::FloorMapItem;
using DataModel::FloorMapLevel;
using Events = Corvane::Events::GameEditorEvents;

namespace {

void RestoreSettings(const DataModel::BuildingSettings& settings) {
    AppController* app = AppController::Instance;
    // A project that never stored settings keeps the editor's, as when it is opened.
    if (!app || settings.wallsHeight == 0 || app->GetBuildingSettings() == settings) return;
    app->SetFloorMapSettings(settings);
    // The sliders follow, and their handlers rebuild what depends on them.
    if (MyUIBuildingSettings* panel = MyUIBuildingSettings::instance.get()) panel->SetValues();
    if (UI::UIBuildingSettings* panel = UI::UIBuildingSettings::instance.get()) panel->SetValues();
}

std::vector<std::string> FloorIds(const DataModel::FloorMapV2& plan) {
    std::vector<std::string> ids;
    if (plan.floors)
        for (const FloorMapLevel& f : *plan.floors) ids.push_back(f.uniqueId.value_or(""));
    return ids;
}

void RestoreFloorEntries(UIFloorsMenu& floors, const DataModel::FloorMapV2& target) {
    if (floors.GetItemsData() == FloorIds(target)) return;
    for (UIFloorItem* e : floors.Entries()) {
        e->gameObject()->SetActive(false);
        e->transform()->SetParent(nullptr);
        engine::Destroy(e->gameObject());
    }
    if (target.floors)
        for (const FloorMapLevel& level : *target.floors) floors.CreateNewUIItem(level);
}

// The floor to show: the shown one while the project has it, else the one at its place or
// the top one.
std::string FloorToShow(const std::string& shown, int shownIndex, const DataModel::FloorMapV2& t) {
    const std::vector<std::string> ids = FloorIds(t);
    if (ids.empty()) return "";
    if (std::find(ids.begin(), ids.end(), shown) != ids.end()) return shown;
    return ids[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, shownIndex - 1)), 0,
                                       ids.size() - 1)];
}

// The entry made from `item` in place of `at` (at the end when null), out of draw mode as a
// stored item is.
UIBaseItem* MakeAt(MyUIFloorMapMenu& menu, const FloorMapItem& item, UIBaseItem* at) {
    const auto type = item.GetItemType(nullptr);
    const engine::Template* prefab = menu.GetUIItemPrefabByType(type);
    if (!prefab || !*prefab) return menu.CreateNewUIItem(item, item.type.value_or(""));
    UIBaseItem* made = menu.CreateNewUIItem(item, *prefab, type, false);
    if (!made) return nullptr;
    made->ToggleDrawMode(false, false, false);
    if (at) made->transform()->SetSiblingIndex(at->transform()->GetSiblingIndex());
    return made;
}

// With as many items as shown, each one that differs is made again in its place (a moved
// corner also moves the openings on its walls, far away in the list). Otherwise the entries
// before the first and after the last difference stay, and those between are made again.
void RestoreItems(MyUIFloorMapMenu& menu, const std::vector<FloorMapItem>& target) {
    const std::vector<UIBaseItem*> entries = menu.Entries();
    std::vector<FloorMapItem> shown;
    shown.reserve(entries.size());
    for (UIBaseItem* e : entries) shown.push_back(e->GetData());
    if (shown.size() == target.size()) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == target[i]) continue;
            MakeAt(menu, target[i], entries[i]);
            entries[i]->Delete();
        }
        return;
    }
    std::size_t head = 0;
    while (head < shown.size() && head < target.size() && shown[head] == target[head]) ++head;
    std::size_t tail = 0;
    while (tail < shown.size() - head && tail < target.size() - head &&
           shown[shown.size() - 1 - tail] == target[target.size() - 1 - tail])
        ++tail;
    for (std::size_t i = head; i < shown.size() - tail; ++i) entries[i]->Delete();
    UIBaseItem* before = tail > 0 ? entries[entries.size() - tail] : nullptr;
    for (std::size_t i = head; i < target.size() - tail; ++i) MakeAt(menu, target[i], before);
}

}  // namespace

void RestorePlan(FloorMapSerializer& serializer, const DataModel::FloorMapV2& target) {
    if (ControlPoint* selected = ControlPoint::selectedControlPoint.get()) selected->DeselectThis();
    MyUIFloorMapMenu* menu = MyUIFloorMapMenu::instance.get();
    UIFloorsMenu* floors = UIFloorsMenu::instance.get();
    const std::string shown = floors ? floors->currentFloorId : "";
    const int shownIndex = floors ? floors->GetFloorIndexFromUniqueId(shown) : 0;

    RestoreSettings(target.settings);
    serializer.currentFloorMapFile = target;
    if (floors) RestoreFloorEntries(*floors, target);
    const std::string show = FloorToShow(shown, shownIndex, target);
    const FloorMapLevel level = serializer.GetFloorById(show);
    if (show != shown || !floors || !menu) {
        Events::OnRequestClearAll.Invoke(false, true, true);
        serializer.DeserializeFloorMapUI(level);
    } else {
        RestoreItems(*menu, level.spaces ? *level.spaces : std::vector<FloorMapItem>());
    }
    if (floors) {
        floors->currentFloorId = show;
        floors->UpdateItems();
    }
    // Drawing ends: the item drawn may be gone or made anew.
    if (menu && AppController::Instance &&
        AppController::Instance->State() == AppController::States::Draw)
        menu->DisableDrawModeOnItems(false, nullptr);
    Events::OnRequestRebuildBuilding.Invoke();
}

}  // namespace Tovrin
