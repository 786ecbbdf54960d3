/*
 * Turns pointer positions and values set by code into one stored number, and shows it by moving
 * the anchors of the fill and the handle. Presses and drags run through UpdateDrag, which maps the
 * pointer to a fraction of ClickRect, then to a value, and hands that to SetValue. Set stores it,
 * updates the visuals and then raises onValueChanged.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Slider::OnEnable() {
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? Mathf::Round(v) : v;
}

float Slider::value() const {
    return ClampValue(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(minValue, maxValue, t));
}

void Slider::Set(float v, bool notify) {
    float old = value();
    value_ = ClampValue(v);
    UpdateVisuals();
    // Compares the values as read: with wholeNumbers, going from 3 to 3.2 reads 3 both times and
    // raises nothing.
    if (notify && value() != old) onValueChanged.Invoke(value());
}

bool Slider::reverse() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (fillRect) {
        // At a t of 0.25 a reversed slider fills from 0.75 to 1 and puts its handle at 0.75.
        fillRect->anchorMin[a] = reverse() ? 1.0f - t : 0.0f;
        fillRect->anchorMax[a] = reverse() ? 1.0f : t;
    }
    if (handleRect) {
        float h = reverse() ? 1.0f - t : t;
        handleRect->anchorMin[a] = h;
        handleRect->anchorMax[a] = h;
    }
}

RectTransform* Slider::ClickRect() const {
    // The handle's anchors are fractions of its parent's rectangle, so measuring the pointer over
    // that same rectangle puts the handle under it.
    if (handleRect && handleRect->parentRect()) return handleRect->parentRect();
    if (fillRect && fillRect->parentRect()) return fillRect->parentRect();
    return rectTransform();
}

void Slider::UpdateDrag(Vector2 screen) {
    RectTransform* area = ClickRect();
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen, local))
        return;
    Rect r = area->rect();
    int a = axis();
    if (r.size()[a] <= 0.0f) return;
    // In an area from -100 to 100, a pointer at 50 with no offset gives 0.75.
    float t = Mathf::Clamp01((local[a] - offset_[a] - r.min()[a]) / r.size()[a]);
    float v = Mathf::Lerp(minValue, maxValue, reverse() ? 1.0f - t : t);
    if (step > 0.0f) {
        // In double, so that 2 + 10 steps of 0.05 reads back as 2.5, not as 2.5000002.
        const double steps = std::round((double(v) - minValue) / step);
        // The nearest step can lie past the range: from 0 to 10 with a step of 4, 10 becomes 12,
        // and SetValue brings it back to 10.
        v = static_cast<float>(minValue + steps * double(step));
    }
    SetValue(v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    offset_ = Vector2(0.0f);
    RectTransform* area = ClickRect();
    // Grabbing the handle keeps the value where it is instead of jumping to the pointer.
    if (handleRect && area &&
        RectTransformUtility::RectangleContainsScreenPoint(handleRect.get(), e.position)) {
        Vector3 centre = MultiplyPoint3x4(handleRect->LocalToWorld(),
                                          Vector3(handleRect->rect().center(), 0.0f));
        // Both points are taken in the area's space. A press 5 units right of the handle's centre
        // stores 5, which UpdateDrag subtracts during the drag so that the handle does not jump.
        Vector2 press, handle;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, press) &&
            RectTransformUtility::ScreenPointToLocalPointInRectangle(area, Vector2(centre), handle))
            offset_ = press - handle;
        return;
    }
    UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Without the threshold the value follows even a small movement of the pointer.
    e.useDragThreshold = false;
}

}  // namespace engine::ui
