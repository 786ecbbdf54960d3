#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

// A value in [minValue, maxValue], set by code or by pressing and dragging along the slider.
// The value is always read clamped to the range, and rounded (halves to the even neighbour)
// when wholeNumbers is set, also after the range changes. onValueChanged fires only when the
// value read really changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // Above 0, a pointer puts the value on the nearest step up from minValue; values set by code
    // are kept as they are.
    float step = 0.0f;
    Direction direction = Direction::LeftToRight;
    // Optional visuals: the filled part (stretched from the start to the value) and the handle
    // (placed at the value). The pointer maps to values over the handle's parent rectangle,
    // else the fill's parent, else the slider's own.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    void OnEnable() override;

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0 at minValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

  private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vector2 screen);
    RectTransform* ClickRect() const;
    bool reverse() const;
    int axis() const;

    float value_ = 0.0f;
    Vector2 offset_{0.0f};
};

}  // namespace engine::ui
