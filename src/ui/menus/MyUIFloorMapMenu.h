#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/FloorMapRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "maths/FloatSpring.h"
#include "ui/menus/FloorMapMenuBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Corvane::Designer {

class UIBaseItem;

// One create button of the floor-map menu.
struct MyMenuItem {
    engine::Ref<engine::ui::Button> createBtn;
    engine::Template UIItemPrefab;
    DataModel::FloorMapItemType type = DataModel::FloorMapItemType::Room;
    Maths::FloatSpring posMoveSpring;
};

// The floor-map menu: one entry per item of the shown floor, one create button per item type,
// and at most one item in draw mode. The label `compoName` names the item that draws.
class MyUIFloorMapMenu : public engine::Behaviour, public FloorMapMenuBase {
  public:
    static inline engine::Ref<MyUIFloorMapMenu> instance;
    // The naming dialog for a new item, which offers the name the item is given first: its type
    // and how many entries of that type the list holds ("Room 1", "Door 2").
    static inline std::function<void(UIBaseItem*)> displayForCreateX;

    std::vector<MyMenuItem> menuItems;
    engine::Ref<engine::ui::Text> compoName;

    const engine::Template* GetUIItemPrefabByType(DataModel::FloorMapItemType type) const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    engine::Behaviour* Self() override { return this; }
    void OnCreateStarting() override;
    void OnNewItemCreated(UIBaseItem* entry) override;
    void ShowExitDrawMode(bool show) override;
    void ShowDrawingName(UIBaseItem* item) override;
    void OnIsolateApplied(UIBaseItem* item) override;
};

}  // namespace Corvane::Designer
