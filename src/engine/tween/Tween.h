#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace engine::tween {

namespace detail {
struct TweenState;
}

// A handle to a running tween; copies refer to the same tween. Settings made right after the
// tween was started (ease, delay, completion) apply to its whole course.
//
// A tween runs by itself in the frame loop from the frame after it was started: it waits its
// delay, then takes the property's value at that moment as its start and moves it to the target
// over its duration (scaled time unless SetUnscaledTime). On its last step it writes the target
// exactly and calls OnComplete. A new tween of the same property of the same object kills the
// old one (without its OnComplete), so the new one carries on from wherever the old one had
// left the value. A tween whose object is destroyed stops silently.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> s) : s_(std::move(s)) {}

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& OnComplete(std::function<void()> fn);

    // Stops the tween; with complete, first writes the target and calls OnComplete.
    void Kill(bool complete = false);
    // Not yet finished nor killed.
    bool IsActive() const;
    float duration() const;

  private:
    std::shared_ptr<detail::TweenState> s_;
};

// Tweens of the usual properties.
Tween ColorTo(ui::Graphic* g, const Color& to, float duration);
// The alpha of a graphic's colour (the same property as its colour).
Tween FadeTo(ui::Graphic* g, float alpha, float duration);
Tween FadeTo(ui::CanvasGroup* group, float alpha, float duration);
Tween AnchorPosTo(ui::RectTransform* rt, Vector2 to, float duration);
// World rotation to the Euler angles (degrees), along the shortest way. Rotation and local
// rotation are one property: one replaces the other.
Tween RotateTo(Transform* t, const Vector3& euler, float duration);
Tween LocalRotateTo(Transform* t, const Vector3& euler, float duration);
Tween ScaleTo(Transform* t, const Vector3& to, float duration);
// Any float of `owner`, read through `get` and written through `set`. Tweens with the same owner
// and the same non-null `property` key replace each other.
Tween FloatTo(Object* owner, const void* property, std::function<float()> get,
              std::function<void(float)> set, float to, float duration);

// Kills every tween of `target`; returns how many.
int KillTweens(const Object* target, bool complete = false);
void KillAllTweens();
int ActiveTweenCount();
bool IsTweening(const Object* target);

}  // namespace engine::tween
