#pragma once

#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectTransform;

// A scroll view: drags and the mouse wheel move `content` inside `viewport` (the scroll view's
// own rectangle when none is set). Normalized positions run from 0 (bottom / left end of the
// content in view) to 1 (top / right end). With Clamped movement the content never leaves the
// view's edges; Unrestricted lets it go anywhere. After a drag the content glides on with
// inertia.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    // Fraction of the velocity left after one second.
    float decelerationRate = 0.135f;
    // Interface units per wheel step.
    float scrollSensitivity = 20.0f;
    Vector2 velocity{0.0f};
    // Raised with the normalized position whenever the content moved.
    Event<Vector2> onValueChanged;

    void LateUpdate() override;
    void OnDisable() override;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { velocity = Vector2(0.0f); }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  private:
    RectTransform* viewRect() const;
    // Content and view bounds in the view's local space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    float GetNormalized(int axis) const;
    void SetNormalized(int axis, float v);
    // Moves the content by `delta` in the view's local space.
    void MoveContent(Vector2 delta);
    // The move that brings clamped content back inside the view.
    Vector2 ClampOffset() const;
    void Clamp();

    bool dragging_ = false;
    Vector2 lastDragLocal_{0.0f};
    Vector2 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
};

}  // namespace engine::ui
