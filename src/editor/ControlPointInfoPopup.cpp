/*
 * Shows a floating popup with a title and a trash button for either one control point or a whole
 * area. Awake hooks it into the static callbacks of ControlPointsController, which is how
 * controllers open and hide it. Each Show sets its own target and clears the other kind, and
 * DeleteCurrentPoint relies on that to decide what the button removes. A point is followed through
 * its bounds, taken again each frame, while an area keeps the world position it was opened at.
 */
#include "editor/ControlPointInfoPopup.h"

#include "core/RCLogger.h"
#include "editor/ControlPoint.h"
#include "editor/ControlPointsController.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/menus/UIBaseItem.h"

namespace Corvane::Designer {

namespace {
void LogShow() {
    RCLogger::Log("ControlPointInfoPopup Show", RCLogger::LogCategory::General);
}

// The menu entry that holds the item of `cpc`.
UIBaseItem* EntryOf(const ControlPointsController* cpc) {
    // Without this check a null controller would match any entry that holds no item.
    if (!cpc) return nullptr;
    for (UIBaseItem* entry : engine::FindObjectsOfType<UIBaseItem>())
        if (entry->cpc.get() == cpc && !entry->IsDeleted()) return entry;
    return nullptr;
}
}  // namespace

void ControlPointInfoPopup::Awake() {
    Instance = this;
    // The text set up in the label is the title for points. It is saved here because showing an
    // area overwrites it.
    if (titleTxt) pointTitle_ = titleTxt->text;
    if (trashBtn) trashBtn->onClick.Add(this, &ControlPointInfoPopup::DeleteCurrentPoint);
    // The callbacks look up Instance when called instead of capturing this popup, so a call with
    // no popup around does nothing.
    ControlPointsController::showPointInfoPopup = [](ControlPoint* cp) {
        if (auto* popup = Instance.get()) popup->Show(cp, true);
    };
    ControlPointsController::showAreaInfoPopup = [](ControlPointsController* cpc,
                                                    const engine::Vector3& mouseWorld) {
        if (auto* popup = Instance.get()) popup->Show(cpc, mouseWorld, true);
    };
    ControlPointsController::hideInfoPopup = [] {
        if (auto* popup = Instance.get()) popup->Hide();
    };
    BaseFloatingPopup::Awake();
}

void ControlPointInfoPopup::OnDestroy() {
    if (trashBtn) trashBtn->onClick.Remove(this, &ControlPointInfoPopup::DeleteCurrentPoint);
    // If another popup has taken over Instance, the callbacks now serve that one and must stay.
    if (Instance.get() != this) return;
    Instance = nullptr;
    ControlPointsController::showPointInfoPopup = nullptr;
    ControlPointsController::showAreaInfoPopup = nullptr;
    ControlPointsController::hideInfoPopup = nullptr;
}

void ControlPointInfoPopup::Show(ControlPointsController* cpc, const engine::Vector3& mouseWorld,
                                 bool showButtons) {
    LogShow();
    currentCPC = cpc;
    // The earlier point is no longer on show: the trash button must not reach it.
    currentControlPoint = nullptr;
    SetCurrentTarget(nullptr);
    currentTargetPosition = mouseWorld;
    const UIBaseItem* entry = EntryOf(cpc);
    // The entry's own name wins, then the name of its item type. Without an entry the title is
    // empty.
    std::string title = entry ? entry->Name().value_or("") : "";
    if (entry && title.empty()) title = DataModel::FloorMapItemTypeName(entry->sequencingItemType);
    SetTitle(title);
    // Without an entry there is nothing the button could delete.
    ShowButtons(showButtons && entry);
    BaseStaticPopup::Show();
    MovePopup();
}

void ControlPointInfoPopup::Show(ControlPoint* cp, bool showButtons) {
    LogShow();
    currentControlPoint = cp;
    SetCurrentTarget(cp ? cp->transform() : nullptr);
    // Must follow SetCurrentTarget, since TakePointBounds does nothing without a current target.
    TakePointBounds();
    currentTargetPosition = engine::Vector3(0.0f);
    currentCPC = nullptr;
    SetTitle(pointTitle_);
    ShowButtons(showButtons);
    BaseStaticPopup::Show();
    MovePopup();
}

void ControlPointInfoPopup::Update() {
    // Taken before the base update, so that it works with the bounds of a point that moved or
    // changed size.
    if (shown) TakePointBounds();
    BaseFloatingPopup::Update();
}

// A point without a renderer gets a box of zero size at its position. When an area is shown there
// is no point, and the bounds are left alone.
void ControlPointInfoPopup::TakePointBounds() {
    ControlPoint* cp = currentControlPoint.get();
    if (!cp || !CurrentTarget()) return;
    auto* marker = cp->GetComponent<engine::MeshRenderer>();
    if (marker)
        currentTargetBounds = marker->bounds();
    else
        currentTargetBounds = engine::Bounds(cp->transform()->position(), engine::Vector3(0.0f));
}

void ControlPointInfoPopup::Hide() {
    BaseFloatingPopup::Hide();
    // A hidden popup follows nothing, so a stale target is never placed or deleted.
    currentControlPoint = nullptr;
    SetCurrentTarget(nullptr);
}

// A shown point takes precedence, and the area's entry is tried only when there is none. A point
// without a controller deletes nothing. The entry is looked up again here because it may have been
// deleted since the popup opened.
void ControlPointInfoPopup::DeleteCurrentPoint() {
    ControlPoint* cp = currentControlPoint.get();
    // Its controller refuses the ghost and points it no longer holds.
    if (cp && cp->cpc)
        cp->cpc->RemoveControlPoint(cp);
    else if (!cp)
        if (UIBaseItem* entry = EntryOf(currentCPC.get())) entry->OnClickDelete();
    // Runs last and in every case, because it clears the current point that the choice above
    // depends on.
    Hide();
}

void ControlPointInfoPopup::ShowButtons(bool showButtons) {
    if (trashBtn) trashBtn->gameObject()->SetActive(showButtons);
}

void ControlPointInfoPopup::SetTitle(const std::string& title) {
    if (titleTxt) titleTxt->text = title;
}

}  // namespace Corvane::Designer
