#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// One pointer (the mouse, id -1, or a finger, id = its finger id) as the event system follows it
// from press to release. Positions are screen pixels, origin bottom left, y up.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position{0.0f};
    // Moved since the previous frame.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 scrollDelta{0.0f};
    // Presses on the same object in quick succession count up.
    int clickCount = 0;
    float clickTime = 0.0f;

    // What the pointer is over: the topmost graphic hit and the object it sits on.
    Ref<GameObject> pointerCurrentRaycast;
    // The object that received the enter event.
    Ref<GameObject> pointerEnter;
    // The object that received the press (a down or click handler), and the one actually hit.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    // The object that receives drag events.
    Ref<GameObject> pointerDrag;

    bool eligibleForClick = false;
    bool dragging = false;
    // Cleared by an IInitializePotentialDragHandler to drag from the first pixel of movement.
    bool useDragThreshold = true;

    bool IsPointerMoving() const { return delta != Vector2(0.0f); }
};

// A component that implements one of these gets the event when the event system sends it to
// its object; the event goes to the nearest object up the parent chain that has a handler, and
// every enabled handler on that object is called. Enter and exit go to every object on the
// chain between the hit object and the first one that stays hovered.
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press and a release over the same handler, with no drag of another object between them.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Right after the press, on the object that would be dragged.
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// A drag released over this object.
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
// The mouse wheel over this object.
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// The event system's selection (keyboard focus) moved to or away from this object.
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
