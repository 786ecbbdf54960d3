#pragma once

#include <vector>

#include "data/FloorMapRecords.h"
#include "engine/core/GameObject.h"
#include "maths/FloatSpring.h"
#include "maths/Springs.h"
#include "ui/menus/FloorMapMenuBase.h"
#include "ui/menus/GenericLeftMenu.h"

namespace engine::ui {
class Button;
}

namespace Corvane::Designer {

// One create button of the side-panel menu, with where it stands while the fan is open.
struct MenuItem {
    engine::Ref<engine::ui::Button> createBtn;
    engine::Template UIItemPrefab;
    float xPos = 0.0f;
    DataModel::FloorMapItemType type = DataModel::FloorMapItemType::Room;
    Maths::FloatSpring posMoveSpring;
};

// The floor-map menu as a sliding side panel whose create buttons fan out from `createButton`.
class UIFloorMapMenu : public UI::GenericLeftMenu, public FloorMapMenuBase {
  public:
    static inline engine::Ref<UIFloorMapMenu> instance;

    std::vector<MenuItem> menuItems;
    engine::Ref<engine::ui::Button> createButton;
    Maths::Springs createMenuMove;

    const engine::Template* GetUIItemPrefabByType(DataModel::FloorMapItemType type) const override;
    // Opens or closes the fan of create buttons; without animation the buttons jump there.
    void ToggleMenu(bool animate);
    // Opening or closing the panel folds an open fan.
    void Open(bool close) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    engine::Behaviour* Self() override { return this; }
    void OnCreateAllowed() override;
    void ShowExitDrawMode(bool show) override;

  private:
    float FanTarget(const MenuItem& m) const;
    static float ButtonX(const engine::ui::Button* b);
    static void SetButtonX(engine::ui::Button* b, float x);
};

}  // namespace Corvane::Designer
