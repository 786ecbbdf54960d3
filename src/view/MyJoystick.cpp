/*
 * Turns pointer positions on the background into inputVector and an offset for the handle. Press
 * and drag share DragAt, so a press without movement already gives a value.
 */
#include "view/MyJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

using engine::Vector2;
namespace ui = engine::ui;

void MyJoystick::Start() {
    joystickBackground = GetComponent<ui::RectTransform>();
    if (transform()->childCount() > 0)
        joystickHandle = transform()->GetChild(0)->gameObject()->GetComponent<ui::RectTransform>();
}

void MyJoystick::OnPointerDown(ui::PointerEventData& e) {
    DragAt(e.position);
}

void MyJoystick::OnDrag(ui::PointerEventData& e) {
    DragAt(e.position);
}

void MyJoystick::OnPointerUp(ui::PointerEventData&) {
    inputVector = Vector2(0.0f);
    if (joystickHandle) joystickHandle->anchoredPosition = Vector2(0.0f);
}

void MyJoystick::DragAt(Vector2 screen) {
    if (!joystickBackground) return;
    Vector2 local;
    // A point that cannot be mapped leaves the last value standing.
    if (!ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(joystickBackground.get(),
                                                                      screen, local))
        return;
    const Vector2 size = joystickBackground->size();
    if (!(size.x > 0.0f && size.y > 0.0f)) return;
    // On a 300 by 300 background, local (225, 150) gives (0.5, 0) and puts the handle at (50, 0).
    Vector2 v = Vector2(local.x / size.x, local.y / size.y) * 2.0f - Vector2(1.0f);
    // The corner (1, 1) is shortened to about (0.71, 0.71), so a diagonal is no stronger than a
    // straight push.
    if (engine::Magnitude(v) > 1.0f) v = engine::Normalized(v);
    inputVector = v;
    if (joystickHandle)
        joystickHandle->anchoredPosition = {v.x * size.x / 3.0f, v.y * size.y / 3.0f};
}

}  // namespace Tovrin
