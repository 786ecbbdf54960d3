#pragma once

#include <string>
#include <vector>

#include "data/FloorMapRecords.h"
#include "engine/core/Component.h"

namespace Corvane::Designer {

class UIBaseItem;

// The floor-map menu: one entry per item of the shown floor, one create button per item type,
// and at most one item in draw mode.
class MyUIFloorMapMenu : public engine::Behaviour {
  public:
    static inline engine::Ref<MyUIFloorMapMenu> instance;

    // Recreates a stored item (not as newly created), then leaves draw mode on every item.
    UIBaseItem* CreateNewUIItem(const DataModel::FloorMapItem& seq,
                                const std::string& sequenceType);
    // One item per entry, in list order.
    std::vector<DataModel::FloorMapItem> GetItemsData();
};

}  // namespace Corvane::Designer
