#include "ui/menus/MyUIFloorMapMenu.h"

namespace Corvane::Designer {

UIBaseItem* MyUIFloorMapMenu::CreateNewUIItem(const DataModel::FloorMapItem&, const std::string&) {
    return nullptr;
}

std::vector<DataModel::FloorMapItem> MyUIFloorMapMenu::GetItemsData() {
    return {};
}

}  // namespace Corvane::Designer
