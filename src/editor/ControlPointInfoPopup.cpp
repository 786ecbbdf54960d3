#include "editor/ControlPointInfoPopup.h"

#include "core/RCLogger.h"
#include "editor/ControlPoint.h"
#include "editor/ControlPointsController.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"

namespace Corvane::Designer {

namespace {
void LogShow() {
    RCLogger::Log("ControlPointInfoPopup Show", RCLogger::LogCategory::General);
}
}  // namespace

void ControlPointInfoPopup::Awake() {
    Instance = this;
    if (trashBtn) trashBtn->onClick.Add(this, &ControlPointInfoPopup::DeleteCurrentPoint);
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
    ShowButtons(showButtons);
    BaseStaticPopup::Show();
    MovePopup();
}

void ControlPointInfoPopup::Show(ControlPoint* cp, bool showButtons) {
    LogShow();
    currentControlPoint = cp;
    SetCurrentTarget(cp ? cp->transform() : nullptr);
    TakePointBounds();
    currentTargetPosition = engine::Vector3(0.0f);
    ShowButtons(showButtons);
    BaseStaticPopup::Show();
    MovePopup();
}

void ControlPointInfoPopup::Update() {
    if (shown) TakePointBounds();
    BaseFloatingPopup::Update();
}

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

void ControlPointInfoPopup::DeleteCurrentPoint() {
    ControlPoint* cp = currentControlPoint.get();
    // Its controller refuses the ghost and points it no longer holds.
    if (cp && cp->cpc) cp->cpc->RemoveControlPoint(cp);
    Hide();
}

void ControlPointInfoPopup::ShowButtons(bool showButtons) {
    if (trashBtn) trashBtn->gameObject()->SetActive(showButtons);
}

}  // namespace Corvane::Designer
