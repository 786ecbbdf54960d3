#pragma once

#include <string>
#include <vector>

#include "data/FloorMapRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Corvane::Designer {

// The floors of the open plan, one row per floor, and the floor being edited. Rows are kept
// top floor first, as the panel lists them; new rows go on top.
class UIFloorsMenu : public engine::Behaviour {
  public:
    struct Row {
        std::string floorUniqueId;
    };

    static inline engine::Ref<UIFloorsMenu> instance;

    std::vector<Row> rows;
    std::string currentFloorId;

    // A row for the floor, placed on top.
    void CreateNewUIItem(const DataModel::FloorMapLevel& seq);
    // The rows' floor ids from the ground floor upwards: the order floors are saved in.
    std::vector<std::string> GetItemsData() const;
    void OnRequestClearAll(bool clearFloorsUI, bool clearFloorMapUI, bool clearScene);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Corvane::Designer
