#include "editor/ControlPointsControllerFor2d.h"

#include <algorithm>

#include "editor/ControlPoint.h"
#include "editor/RCInputsFor2d.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "ui/menus/MyManager.h"

namespace Tovrin {

using Corvane::Designer::ControlPoint;
using Corvane::Designer::RCInputs;
using engine::Input;

void ControlPointsControllerFor2d::Start() {
    ControlPointsController::Start();
    if (!lr) return;
    auto dark = [&](float c) { return std::max(0.0f, c - darkness); };
    engine::Color c(dark(pathColor.r), dark(pathColor.g), dark(pathColor.b), pathColor.a);
    lr->SetColors(c, c);
}

void ControlPointsControllerFor2d::Update() {
    MyManager* manager = MyManager::instance.get();
    if ((manager && manager->is3dCamera) || RCInputs::IsOverUI() || !ghostPoint) return;
    engine::Vector3 screen = Input::mousePosition();
    if (RCInputsFor2d::TouchIsOn()) {
        screen = engine::Vector3(RCInputsFor2d::pos, 0.0f);
        ghostPoint->SetEnabled(enabled());
    } else if (RCInputsFor2d::touchUp) {
        // Our mouse does not follow the fingers: the tap lands where the finger was lifted.
        screen = engine::Vector3(RCInputsFor2d::pos, 0.0f);
    }
    // An item that is not drawn answers only a press, a lift or the secondary button: its points
    // are hidden, so a held finger has nothing of it to drag, and without input its ray would
    // change nothing.
    const bool pressed = RCInputsFor2d::touchDown || RCInputsFor2d::touchUp ||
                         Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) ||
                         RCInputs::OptionPress();
    if (!isDrawing && !pressed) return;
    PointerHit h = CastPointer(screen);
    if (isDrawing) {
        FollowPointer(h);
        cp = FindControlPointObject(h.object);
    }
    // Snapping or a ray into nothing can leave the finger off the point it dragged: lifting it
    // still drops that point, and adds none.
    if (RCInputsFor2d::touchUp && draggedPoint) {
        DropPoint();
        return;
    }
    if (isDrawing && !h.hit) return;
    if (RCInputsFor2d::touchDown) {
        FingerDown(h);
    } else if (RCInputsFor2d::touchDrag) {
        FingerHeld(h);
    } else if (Input::GetMouseButtonDown(0) || RCInputsFor2d::touchUp) {
        if (OpenLengthFieldAt(screen)) return;
        Tapped(h);
    } else if (Input::GetMouseButtonUp(0)) {
        DropPoint();
    } else if (h.hit && RCInputs::OptionPress() && HearsOptionPress(h)) {
        OptionPressed(h);
    }
}

void ControlPointsControllerFor2d::FingerDown(const PointerHit& h) {
    if (!h.hit) return;
    cp = FindControlPointObject(h.object);
    ControlPoint* point = cp.get();
    if (OwnsPoint(point) && point != ControlPoint::selectedControlPoint.get()) {
        if (point->isSelected) return;
        point->SelectThisPoint();
        MyManager* manager = MyManager::instance.get();
        if (manager) {
            if (manager->deleteButton) manager->deleteButton->gameObject()->SetActive(true);
            manager->controlPointsControllerFor2d = this;
        }
        return;
    }
    if (point) return;
    if (ControlPoint* selected = ControlPoint::selectedControlPoint.get()) selected->DeselectThis();
    DropPoint();
}

void ControlPointsControllerFor2d::FingerHeld(const PointerHit& h) {
    if (!h.hit) return;
    cp = FindControlPointObject(h.object);
    ControlPoint* point = cp.get();
    if (OwnsPoint(point) && point->isSelected) {
        // Asked for every frame of a drag, the mode the item is already in would only make the
        // menu switch every other entry off again.
        if (!isDrawing) OnRequestDrawMode(true);
        DragPoint(point);
    }
}

void ControlPointsControllerFor2d::Tapped(const PointerHit& h) {
    bool alt = RCInputs::AltPressed();
    if (!h.hit) return;
    if (!isDrawing) cp = FindControlPointObject(h.object);
    ControlPoint* point = cp.get();
    if (alt && OwnsPoint(point)) {
        RemoveControlPoint(point);
        return;
    }
    if ((!point || point->isGhost) && isDrawing) {
        cp = CreateControlPointBasedOnGhost(true);
        return;
    }
    if (!point && !isDrawing && drawPath && AppIsIdle()) {
        if (IsInsidePoints(h.point)) OnRequestDrawMode(true);
        return;
    }
    DropPoint();
}

}  // namespace Tovrin
