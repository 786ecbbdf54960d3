/*
 * Drives a side panel whose create buttons slide between their own places and the place of
 * `createButton`. Awake records the open positions, ToggleMenu flips the open flag, and Update
 * moves each button towards the target that FanTarget derives from that flag. The panel work goes
 * to GenericLeftMenu and the floor-map work to FloorMapMenuBase, both called from the lifecycle
 * methods here.
 */
#include "ui/menus/UIFloorMapMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Designer {

// The first entry of the type wins. The pointer leads into `menuItems`, so it must not be kept
// across changes to that vector.
const engine::Template* UIFloorMapMenu::GetUIItemPrefabByType(
    DataModel::FloorMapItemType type) const {
    for (const MenuItem& m : menuItems)
        if (m.type == type) return &m.UIItemPrefab;
    return nullptr;
}

float UIFloorMapMenu::ButtonX(const engine::ui::Button* b) {
    if (!b) return 0.0f;
    if (auto* rt = b->GetComponent<engine::ui::RectTransform>()) return rt->anchoredPosition.x;
    return b->transform()->localPosition.x;
}

// Writes the same coordinate that ButtonX reads; the two must choose alike, or positions recorded
// by one would be wrong for the other.
void UIFloorMapMenu::SetButtonX(engine::ui::Button* b, float x) {
    if (!b) return;
    if (auto* rt = b->GetComponent<engine::ui::RectTransform>()) {
        rt->anchoredPosition.x = x;
        return;
    }
    b->transform()->localPosition.x = x;
}

float UIFloorMapMenu::FanTarget(const MenuItem& m) const {
    return isCreateMenuOpen ? m.xPos : ButtonX(createButton.get());
}

void UIFloorMapMenu::Awake() {
    instance = this;
    for (MenuItem& m : menuItems) {
        // The open position has to be read before ToggleMenu below can move the button away from
        // it.
        m.xPos = ButtonX(m.createBtn.get());
        WireCreateButton(m.createBtn.get(), m.UIItemPrefab, m.type);
    }
    if (createButton) createButton->onClick.Add([this] { ToggleMenu(true); }, this);
    ToggleMenu(false);
    AwakeMenu();
    if (exitDrawModeBtn) exitDrawModeBtn->gameObject()->SetActive(false);
}

void UIFloorMapMenu::Start() {
    GenericLeftMenu::Start();
    StartMenu();
}

void UIFloorMapMenu::Update() {
    GenericLeftMenu::Update();
    UpdateMenu();
    for (MenuItem& m : menuItems)
        SetButtonX(m.createBtn.get(), createMenuMove.Update(m.posMoveSpring, FanTarget(m)));
}

void UIFloorMapMenu::OnDestroy() {
    DestroyMenu();
    // A menu that has taken over `instance` in the meantime keeps it.
    if (instance.get() == this) instance = nullptr;
}

void UIFloorMapMenu::ToggleMenu(bool animate) {
    isCreateMenuOpen = !isCreateMenuOpen;
    // When animated, flipping the flag is enough, as Update reads the new target on the next
    // frame.
    if (animate) return;
    for (MenuItem& m : menuItems) {
        const float x = FanTarget(m);
        // The spring is moved along with the button, otherwise the next Update would start from
        // the spring's old value.
        m.posMoveSpring.Value = x;
        SetButtonX(m.createBtn.get(), x);
    }
}

void UIFloorMapMenu::Open(bool close) {
    GenericLeftMenu::Open(close);
    if (isCreateMenuOpen) ToggleMenu(true);
}

void UIFloorMapMenu::OnCreateAllowed() {
    if (isCreateMenuOpen) ToggleMenu(true);
}

void UIFloorMapMenu::ShowExitDrawMode(bool show) {
    if (exitDrawModeBtn) exitDrawModeBtn->gameObject()->SetActive(show);
}

}  // namespace Corvane::Designer
