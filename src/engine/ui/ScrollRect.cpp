/*
 * Moves a content rectangle inside a view in answer to drags, the wheel, inertia and code. Both
 * bounds are compared in the view's local space, and each move goes through MoveContent, which
 * shifts the content's anchoredPosition and raises onValueChanged. OnDrag moves the content
 * straight away; LateUpdate measures that movement to learn a velocity and glides with it once
 * dragging_ is off. With Clamped movement, ClampOffset supplies the correction after a drag, a
 * glide or a wheel step.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Below this speed (units per second) a gliding list stops.
constexpr float kStopSpeed = 1.0f;
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : rectTransform();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = viewRect();
    return v ? v->rect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* v = viewRect();
    if (!content || !v) return Rect();
    Matrix4x4 toView = v->WorldToLocal();
    // The extremes of all four corners are taken, since under rotation or a negative scale
    // corners[0] need not be the lowest.
    auto corners = content->GetWorldCorners();
    Vector3 lo = MultiplyPoint3x4(toView, corners[0]), hi = lo;
    for (auto& c : corners) {
        Vector3 p = MultiplyPoint3x4(toView, c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

float ScrollRect::GetNormalized(int axis) const {
    Rect c = ContentBounds(), v = ViewBounds();
    float hidden = c.size()[axis] - v.size()[axis];
    if (hidden <= 0.0f) return v.min()[axis] > c.min()[axis] ? 1.0f : 0.0f;
    // Content from -300 to 100 in a view from -100 to 100 hides 200, giving (-100 + 300) / 200 =
    // 1, the top or right end.
    return (v.min()[axis] - c.min()[axis]) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    if (!content) return;
    if (movementType == MovementType::Clamped) value = Mathf::Clamp01(value);
    Rect c = ContentBounds(), v = ViewBounds();
    float hidden = c.size()[axis] - v.size()[axis];
    if (hidden <= 0.0f) return;  // all of it is in view already
    // With 200 hidden and a view starting at -100, a value of 0.25 wants the content to start at
    // -150.
    float wantedMin = v.min()[axis] - value * hidden;
    Vector2 delta(0.0f);
    delta[axis] = wantedMin - c.min()[axis];
    if (std::fabs(delta[axis]) > 1e-4f) MoveContent(delta);
}

Vector2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return GetNormalized(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}

float ScrollRect::verticalNormalizedPosition() const {
    return GetNormalized(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* v = viewRect();
    if (!content || !v) return;
    // The view's units may differ from those of the content's parent.
    Vector3 world = MultiplyVector(v->LocalToWorld(), Vector3(delta, 0.0f));
    RectTransform* parent = content->parentRect();
    Vector3 local = parent ? MultiplyVector(parent->WorldToLocal(), world) : world;
    content->anchoredPosition += Vector2(local);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::ClampOffset() const {
    Vector2 offset(0.0f);
    if (movementType != MovementType::Clamped || !content) return offset;
    Rect c = ContentBounds(), v = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        if (c.size()[a] <= v.size()[a]) continue;  // a short list stays where the layout put it
        // The content is longer than the view here, so a gap can open at one end only. Content
        // from -80 to 320 in a view from -100 to 100 gets an offset of -20.
        if (c.min()[a] > v.min()[a])
            offset[a] = v.min()[a] - c.min()[a];
        else if (c.max()[a] < v.max()[a])
            offset[a] = v.max()[a] - c.max()[a];
    }
    return offset;
}

void ScrollRect::Clamp() {
    Vector2 off = ClampOffset();
    if (off == Vector2(0.0f)) return;
    // Only the axis that hit its edge loses its speed; the other goes on gliding.
    for (int a = 0; a < 2; ++a)
        if (off[a] != 0.0f) velocity[a] = 0.0f;
    MoveContent(off);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime;
    Vector2 pos = ContentBounds().min();
    if (dragging_ && inertia && dt > 0.0f && hasLastPosition_) {
        Vector2 v = (pos - lastPosition_) / dt;
        // Blending evens out jerky pointer movement: at a dt of 0.02 a frame covers a fifth of the
        // difference, and from 0.1 up it takes the new speed whole.
        velocity = glm::mix(velocity, v, std::min(1.0f, dt * 10.0f));
    } else if (!dragging_) {
        if (inertia && velocity != Vector2(0.0f) && dt > 0.0f) {
            // The power of dt makes the slowdown independent of the frame rate: at 0.135, two
            // frames of half a second leave the same 0.135 as one full second.
            velocity *= std::pow(decelerationRate, dt);
            for (int a = 0; a < 2; ++a)
                if (std::fabs(velocity[a]) < kStopSpeed || !(a == 0 ? horizontal : vertical))
                    velocity[a] = 0.0f;
            if (velocity != Vector2(0.0f)) MoveContent(velocity * dt);
        } else if (!inertia) {
            velocity = Vector2(0.0f);
        }
        // Runs without a glide too, so content that other code resized or moved is pulled back.
        Clamp();
    }
    // Read again after the glide and the clamp, so the next frame's difference starts from where
    // the content ended up.
    lastPosition_ = ContentBounds().min();
    hasLastPosition_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = Vector2(0.0f);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) velocity = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive()) return;
    Vector2 local;
    // From the press, so that the content stays under the finger that grabbed it.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.pressPosition,
                                                                  local))
        return;
    dragging_ = true;
    lastDragLocal_ = local;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !IsActive()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local))
        return;
    Vector2 delta = local - lastDragLocal_;
    // Stored before any clamping, so after a pull past an edge the content follows as soon as the
    // pointer turns back.
    lastDragLocal_ = local;
    Rect c = ContentBounds(), v = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        bool enabled = a == 0 ? horizontal : vertical;
        bool fits = movementType == MovementType::Clamped && c.size()[a] <= v.size()[a];
        if (!enabled || fits) delta[a] = 0.0f;
    }
    if (delta == Vector2(0.0f)) return;
    MoveContent(delta);
    if (movementType == MovementType::Clamped) {
        Vector2 off = ClampOffset();
        if (off != Vector2(0.0f)) MoveContent(off);
    }
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The velocity is left as it is, for LateUpdate to glide on.
    if (e.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive()) return;
    Vector2 d = e.scrollDelta;
    // A wheel on a list that only scrolls sideways moves it sideways.
    if (!vertical && horizontal && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    // With y pointing up, a wheel step of 1 at sensitivity 20 moves the content 20 down and brings
    // what lies above into view.
    Vector2 move(horizontal ? d.x * scrollSensitivity : 0.0f,
                 vertical ? -d.y * scrollSensitivity : 0.0f);
    if (move == Vector2(0.0f)) return;
    velocity = Vector2(0.0f);
    MoveContent(move);
    Clamp();
}

}  // namespace engine::ui
