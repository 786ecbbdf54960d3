#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {
class RectTransform;
}

namespace Tovrin {

// An on-screen stick: pressing or dragging on the background sets a value in -1..1 on each axis
// (the background's lower-left corner is (-1, -1)), at most 1 long, and moves the handle (the
// first child, anchored at the background's middle) a third of the way out; letting go returns
// both to the middle.
class MyJoystick : public engine::Behaviour,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IPointerUpHandler {
  public:
    engine::Ref<engine::ui::RectTransform> joystickBackground;
    engine::Ref<engine::ui::RectTransform> joystickHandle;
    engine::Vector2 inputVector{0.0f};

    float Horizontal() const { return inputVector.x; }
    float Vertical() const { return inputVector.y; }

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    // The drag step at a screen point.
    void DragAt(engine::Vector2 screen);
};

}  // namespace Tovrin
