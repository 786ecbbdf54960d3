/*
 * Turns one frame's drag, by finger or left mouse button, into yaw and pitch. Update picks the
 * source, touches before the mouse, and passes a drag that is not zero to Turn, which changes the
 * stored angles and has Apply write them to the transforms.
 */
#include "view/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Corvane::Designer::Cameras {

using engine::Input;
using engine::TouchPhase;

namespace {

bool OverInterface(int pointerId) {
    const engine::ui::EventSystem* es = engine::ui::EventSystem::current;
    return es && es->IsPointerOverGameObject(pointerId);
}

}  // namespace

void CameraController::Update() {
    engine::Vector2 delta(0.0f);
    if (Input::touchCount() > 0) {
        mouseLooking_ = false;
        const engine::Touch* looking = nullptr;
        for (const engine::Touch& t : Input::touches()) {
            // A finger can claim the view only in its Began phase, so one that started on the
            // interface does not take over by sliding off it.
            if (t.phase == TouchPhase::Began && finger_ == -2 && !OverInterface(t.fingerId))
                finger_ = t.fingerId;
            if (t.fingerId == finger_) looking = &t;
        }
        if (looking && looking->phase == TouchPhase::Moved) delta = looking->deltaPosition;
        if (looking &&
            (looking->phase == TouchPhase::Ended || looking->phase == TouchPhase::Canceled))
            finger_ = -2;
    } else {
        finger_ = -2;
        const engine::Vector2 mouse(Input::mousePosition());
        if (Input::GetMouseButtonDown(0)) mouseLooking_ = !OverInterface(-1);
        if (!Input::GetMouseButton(0)) mouseLooking_ = false;
        // On the press frame lastMouse_ predates the press, so that movement is left out of the
        // drag.
        if (mouseLooking_ && !Input::GetMouseButtonDown(0)) delta = mouse - lastMouse_;
        lastMouse_ = mouse;
    }
    if (delta != engine::Vector2(0.0f)) Turn(delta);
}

void CameraController::Turn(engine::Vector2 delta) {
    xRotation += delta.x * sensitivity;
    // With yRotation at 75 and sensitivity 2, a drag of 10 pixels asks for 95 and stops at 80.
    yRotation = engine::Mathf::Clamp(yRotation + delta.y * sensitivity, minYAngle, maxYAngle);
    Apply();
}

void CameraController::Apply() {
    transform()->SetLocalEulerAngles({0.0f, xRotation, 0.0f});
    if (transform()->childCount() > 0)
        transform()->GetChild(0)->SetLocalEulerAngles({-yRotation, 0.0f, 0.0f});
}

}  // namespace Corvane::Designer::Cameras
