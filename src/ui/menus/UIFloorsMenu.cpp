#include "ui/menus/UIFloorsMenu.h"

#include "core/GameEditorEvents.h"

namespace Corvane::Designer {

using Events = Corvane::Events::GameEditorEvents;

void UIFloorsMenu::CreateNewUIItem(const DataModel::FloorMapLevel& seq) {
    rows.insert(rows.begin(), Row{seq.uniqueId.value_or("")});
}

std::vector<std::string> UIFloorsMenu::GetItemsData() const {
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) ids.push_back(it->floorUniqueId);
    return ids;
}

void UIFloorsMenu::OnRequestClearAll(bool clearFloorsUI, bool, bool) {
    if (clearFloorsUI) rows.clear();
}

void UIFloorsMenu::Awake() {
    instance = this;
}

void UIFloorsMenu::Start() {
    Events::OnRequestClearAll.Add(this, &UIFloorsMenu::OnRequestClearAll);
}

void UIFloorsMenu::OnDestroy() {
    Events::OnRequestClearAll.Remove(this, &UIFloorsMenu::OnRequestClearAll);
}

}  // namespace Corvane::Designer
