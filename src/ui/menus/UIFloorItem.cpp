/*
 * Runs one row of the floor list and turns its buttons into events for the menu. A row stores no
 * number: its name and number are worked out from its position among its siblings, so they change
 * whenever the list does. Opening, duplicating and deleting are only announced, while a move
 * reorders the siblings here first and then reports it, so that the menu can rename the other
 * rows.
 */
#include "ui/menus/UIFloorItem.h"

#include <vector>

#include "building/StringExtensions.h"
#include "core/AppController.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/menus/UIFloorsMenu.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/ThumbnailGeneratorUtils.h"

namespace Corvane::Designer {

namespace {

// The live entries among the siblings of `item`, first child first.
std::vector<UIFloorItem*> Siblings(const UIFloorItem* item) {
    engine::Transform* parent = item->transform()->parent();
    // A row without a parent counts as a list of one, which makes it floor 1.
    if (!parent) return {const_cast<UIFloorItem*>(item)};
    return UIFloorsMenu::EntriesOf(parent);
}

// Without an AppController the row counts as idle, so floors can still be moved.
bool Idle() {
    return !AppController::Instance ||
           AppController::Instance->State() == AppController::States::Idle;
}

}  // namespace

std::string UIFloorItem::FloorName(int n) {
    if (n == 1) return "Ground Floor";
    return Maths::StringExtensions::DisplayWithSuffix(n) + " Floor";
}

int UIFloorItem::FloorNumber() const {
    const std::vector<UIFloorItem*> all = Siblings(this);
    // The list runs from the top down, so the number is the distance from the end: of three rows,
    // the first gets 3 - 0 = 3 and the last 3 - 2 = 1.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == this) return static_cast<int>(all.size() - i);
    return 0;
}

void UIFloorItem::SetName() {
    const std::string name = FloorName(FloorNumber());
    if (nameText) nameText->text = name;
    // Every row has the same buttons; named after their floor, each can be told apart (by a
    // script as by a screen reader).
    const std::pair<const engine::Ref<engine::ui::Button>*, const char*> buttons[] = {
        {&openBtn, "Edit"},
        {&duplicateBtn, "Copy"},
        {&delBtn, "Delete"},
        {&upBtn, "Up"},
        {&downBtn, "Down"}};
    for (const auto& [button, verb] : buttons)
        if (*button) (*button)->gameObject()->name = std::string(verb) + " " + name;
}

std::string UIFloorItem::GetName() const {
    // The label holds the name from the last SetName, so after a change in the list the rows must
    // be renamed before this is read.
    return nameText ? nameText->text : FloorName(FloorNumber());
}

void UIFloorItem::OnClickOpen() {
    OnSelect.Invoke(this);
}

void UIFloorItem::OnClickDuplicate() {
    OnDuplicate.Invoke(floorUniqueId);
}

void UIFloorItem::OnClickDelete() {
    AlertPopup* popup = AlertPopup::ShowAlert(
        "confirm", "Confirm?", "Do you really want to delete this floor?", true, "Cancel");
    if (popup) popup->OnClickOKEvent.Add([this] { Delete(); }, this);
}

void UIFloorItem::Delete(const std::string&) {
    OnDelete.Invoke(this);
}

void UIFloorItem::OnClickMoveUp() {
    Move(true);
}

void UIFloorItem::OnClickMoveDown() {
    Move(false);
}

void UIFloorItem::Move(bool up) {
    if (!Idle()) {
        UIFloorsMenu::ShowPreviewAlert();
        return;
    }
    const std::vector<UIFloorItem*> all = Siblings(this);
    size_t at = 0;
    while (at < all.size() && all[at] != this) ++at;
    // The row is missing from its siblings once its destruction has been requested, because
    // EntriesOf leaves such rows out.
    if (at == all.size()) return;
    if (up ? at == 0 : at + 1 == all.size()) return;
    const UIFloorItem* other = all[up ? at - 1 : at + 1];
    // Takes the neighbour's real sibling index, since children that are not rows are skipped in
    // `all` and would make `at` differ from it. With A, B, C, moving C up gives A, C, B, and C
    // becomes floor 2.
    transform()->SetSiblingIndex(other->transform()->GetSiblingIndex());
    SetName();
    OnMove.Invoke(up);
}

void UIFloorItem::ShowButtons(bool show) {
    // The open button is left out, so a floor can be opened even when the other buttons are
    // hidden.
    for (const auto& b : {delBtn, duplicateBtn, upBtn, downBtn})
        if (b) b->gameObject()->SetActive(show);
}

void UIFloorItem::LoadThumbnail() {
    if (!image2) return;
    const std::string name =
        UI::UISaving::PrefixName(thumbnailPrefix) + "_" + floorUniqueId + "_persp";
    // A floor never saved has no picture: its image stays empty.
    image2->texture = Utils::ThumbnailGeneratorUtils::Load(name);
    image2->SetEnabled(image2->texture != nullptr);
}

void UIFloorItem::Start() {
    if (delBtn) delBtn->onClick.Add(this, &UIFloorItem::OnClickDelete);
    if (openBtn) openBtn->onClick.Add(this, &UIFloorItem::OnClickOpen);
    if (duplicateBtn) duplicateBtn->onClick.Add(this, &UIFloorItem::OnClickDuplicate);
    if (upBtn) upBtn->onClick.Add(this, &UIFloorItem::OnClickMoveUp);
    if (downBtn) downBtn->onClick.Add(this, &UIFloorItem::OnClickMoveDown);
    SetName();
}

}  // namespace Corvane::Designer
