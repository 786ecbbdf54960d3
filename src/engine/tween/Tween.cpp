/*
 * Runs tweens as shared records in one list, advanced once per frame by a runner component that is
 * created on demand. The typed starters describe a property by a getter and a setter, and Start
 * turns these into the capture, apply and finish closures, so Tick needs no knowledge of the value
 * type. A record ends by being marked done; Tick drops it from the list later, while handles may
 * keep it alive. The closures reach into the target, so it must be checked before they are called.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

namespace detail {
// One tween's record, owned jointly by the list and its handles. Once done is set it is not
// cleared again.
struct TweenState {
    Ref<Object> target;
    // Compared by address only; a tween with a null key replaces no other.
    const void* property = nullptr;
    std::function<void()> capture;     // takes the start value
    std::function<void(float)> apply;  // writes the value at an eased progress
    std::function<void()> finish;      // writes the target exactly
    std::function<void()> onComplete;
    Ease ease = Ease::Linear;
    float delay = 0.0f;
    float duration = 0.0f;
    bool unscaled = false;
    // Includes the delay, and counts in scaled or unscaled time as chosen.
    float elapsed = 0.0f;
    bool started = false;
    bool done = false;
    int createdFrame = 0;
};
}  // namespace detail

namespace {

using State = detail::TweenState;

// Keys of the built-in properties.
char kColor, kAlpha, kAnchorPos, kRotation, kScale;

std::vector<std::shared_ptr<State>>& All() {
    static std::vector<std::shared_ptr<State>> all;
    return all;
}

// The record is marked done before the handler runs, so a Kill from inside it returns at once.
// Moving the handler out makes it run a single time and frees what it captured on return.
// Exceptions are logged and stop here; otherwise one handler would keep the remaining tweens from
// their step.
void Complete(State& s) {
    s.done = true;
    if (!s.onComplete) return;
    auto fn = std::move(s.onComplete);
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("A tween's completion handler failed: ") + e.what());
    } catch (...) {
        Debug::LogError("A tween's completion handler failed.");
    }
}

void Tick() {
    // Setters and handlers may start or kill tweens and so change the list; the copy keeps the
    // loop valid and the records alive. A tween killed earlier in the same tick is skipped by its
    // done flag.
    auto snapshot = All();
    for (auto& s : snapshot) {
        if (s->done) continue;
        if (!s->target) {
            s->done = true;
            continue;
        }
        // A tween started during this frame begins with the next one, whatever the update order.
        if (s->createdFrame == Time::frameCount) continue;
        s->elapsed += s->unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
        if (s->elapsed < s->delay) continue;
        if (!s->started) {
            s->started = true;
            s->capture();
        }
        // Time past the delay counts at once: with a delay of 0.5, a duration of 2 and 1.0
        // elapsed, run is 0.5 and the fraction 0.25.
        float run = s->elapsed - s->delay;
        // A zero or negative duration ends on the first step after the delay, which also keeps the
        // division below from a zero divisor.
        if (s->duration <= 0.0f || run >= s->duration) {
            s->finish();
            Complete(*s);
        } else {
            s->apply(Evaluate(s->ease, run / s->duration));
        }
    }
    std::erase_if(All(), [](const std::shared_ptr<State>& s) { return s->done || !s->target; });
}

// Advances every tween once per frame; lives in the scene kept across loads.
class TweenRunner : public Behaviour {
  public:
    void Update() override { Tick(); }
    // Handles may outlive the list, so the records are marked before it is cleared and IsActive
    // answers false.
    void OnDestroy() override {
        // Destroyed with everything else on an application reset: nothing may outlive it.
        for (auto& s : All()) s->done = true;
        All().clear();
    }
};

Ref<GameObject>& Runner() {
    static Ref<GameObject> runner;
    return runner;
}

void EnsureRunner() {
    // The Ref tests false once the runner is destroyed, so the next tween creates a new one.
    if (Runner()) return;
    GameObject* go = GameObject::Create("[Tweens]");
    go->AddComponent<TweenRunner>();
    SceneManager::DontDestroyOnLoad(go);
    Runner() = Ref<GameObject>(go);
}

Tween Add(std::shared_ptr<State> s) {
    // This runs before the new record is listed, so it cannot match itself. Old records are only
    // marked, not erased, and the next clean-up in Tick removes them.
    if (s->property) {
        for (auto& other : All())
            if (!other->done && other->property == s->property &&
                other->target.get() == s->target.get())
                other->done = true;
    }
    s->createdFrame = Time::frameCount;
    EnsureRunner();
    All().push_back(s);
    return Tween(std::move(s));
}

// The start value lives in a shared object because capture writes it and apply reads it later.
// finish does not use it, so the target is written without the rounding of mix. A null target
// gives an empty handle.
template <class V, class Get, class Set, class Mix>
Tween Start(Object* target, const void* property, Get get, Set set, V to, float duration, Mix mix) {
    if (!target) return Tween();
    auto s = std::make_shared<State>();
    auto from = std::make_shared<V>(to);
    s->target = Ref<Object>(target);
    s->property = property;
    s->duration = duration;
    s->capture = [from, get] { *from = get(); };
    s->apply = [from, set, mix, to](float p) { set(mix(*from, to, p)); };
    s->finish = [set, to] { set(to); };
    return Add(std::move(s));
}

// Progress above 1 goes past b: from 0 to 10 at p = 1.088 gives 10.88.
float MixFloat(float a, float b, float p) {
    return a + (b - a) * p;
}

Color MixColor(const Color& a, const Color& b, float p) {
    return {MixFloat(a.r, b.r, p), MixFloat(a.g, b.g, p), MixFloat(a.b, b.b, p),
            MixFloat(a.a, b.a, p)};
}

}  // namespace

// On an empty handle the setters do nothing, so chaining onto a start that failed is harmless.
Tween& Tween::SetEase(Ease e) {
    if (s_) s_->ease = e;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay would make run larger than elapsed and start the tween part of the way
    // through.
    if (s_) s_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (s_) s_->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    // Replaces a handler set before; they do not add up.
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}

// Does nothing on a tween that has already ended. With complete, one still in its delay captures
// first, so capture has run before finish here as in Tick. If the target is gone, the tween is
// just marked done and its handler is not called.
void Tween::Kill(bool complete) {
    if (!s_ || s_->done) return;
    if (complete && s_->target) {
        if (!s_->started) s_->capture();
        s_->finish();
        Complete(*s_);
    }
    s_->done = true;
}

bool Tween::IsActive() const {
    return s_ && !s_->done && s_->target;
}

float Tween::duration() const {
    return s_ ? s_->duration : 0.0f;
}

Tween ColorTo(ui::Graphic* g, const Color& to, float duration) {
    // A null graphic is turned away in Start, before the closures could use the empty Ref.
    Ref<ui::Graphic> ref(g);
    return Start<Color>(
        g, &kColor, [ref] { return ref->color; }, [ref](const Color& c) { ref->color = c; }, to,
        duration, MixColor);
}

Tween FadeTo(ui::Graphic* g, float alpha, float duration) {
    Ref<ui::Graphic> ref(g);
    // Only the alpha is written. As the key is shared with ColorTo, starting a fade stops a
    // running colour tween and leaves red, green and blue part of the way.
    return Start<float>(
        g, &kColor, [ref] { return ref->color.a; }, [ref](float a) { ref->color.a = a; }, alpha,
        duration, MixFloat);
}

Tween FadeTo(ui::CanvasGroup* group, float alpha, float duration) {
    Ref<ui::CanvasGroup> ref(group);
    return Start<float>(
        group, &kAlpha, [ref] { return ref->alpha; }, [ref](float a) { ref->alpha = a; }, alpha,
        duration, MixFloat);
}

Tween AnchorPosTo(ui::RectTransform* rt, Vector2 to, float duration) {
    Ref<ui::RectTransform> ref(rt);
    return Start<Vector2>(
        rt, &kAnchorPos, [ref] { return ref->anchoredPosition; },
        [ref](const Vector2& v) { ref->anchoredPosition = v; }, to, duration,
        [](const Vector2& a, const Vector2& b, float p) { return a + (b - a) * p; });
}

namespace {
Quaternion MixRotation(const Quaternion& a, const Quaternion& b, float p) {
    // slerp mixes linearly when the rotations are nearly equal, so the result is brought back to
    // unit length.
    return glm::normalize(glm::slerp(a, b, p));
}
}  // namespace

Tween RotateTo(Transform* t, const Vector3& euler, float duration) {
    Ref<Transform> ref(t);
    return Start<Quaternion>(
        t, &kRotation, [ref] { return ref->rotation(); },
        [ref](const Quaternion& q) { ref->SetRotation(q); }, Euler(euler), duration, MixRotation);
}

// Writes the rotation relative to the parent, so the object still turns with it, while RotateTo
// sets the world rotation at each step.
Tween LocalRotateTo(Transform* t, const Vector3& euler, float duration) {
    Ref<Transform> ref(t);
    return Start<Quaternion>(
        t, &kRotation, [ref] { return ref->localRotation; },
        [ref](const Quaternion& q) { ref->localRotation = q; }, Euler(euler), duration,
        MixRotation);
}

Tween ScaleTo(Transform* t, const Vector3& to, float duration) {
    Ref<Transform> ref(t);
    return Start<Vector3>(
        t, &kScale, [ref] { return ref->localScale; },
        [ref](const Vector3& v) { ref->localScale = v; }, to, duration,
        [](const Vector3& a, const Vector3& b, float p) { return a + (b - a) * p; });
}

Tween FloatTo(Object* owner, const void* property, std::function<float()> get,
              std::function<void(float)> set, float to, float duration) {
    // Calling an empty std::function throws, which would otherwise happen later, inside Tick.
    if (!get || !set) return Tween();
    return Start<float>(owner, property, std::move(get), std::move(set), to, duration, MixFloat);
}

// Walks a copy because completion handlers may change the list. A tween that an earlier handler
// has ended is not counted, and a null target matches nothing.
int KillTweens(const Object* target, bool complete) {
    int n = 0;
    auto snapshot = All();
    for (auto& s : snapshot) {
        if (s->done || !target || s->target.get() != target) continue;
        Tween(s).Kill(complete);
        ++n;
    }
    return n;
}

// Writes no target and calls no handler. Marking the records also stops a Tick that is still
// looping over its copy.
void KillAllTweens() {
    for (auto& s : All()) s->done = true;
    All().clear();
}

// Ended tweens stay listed until Tick clears them, so the size of the list would be too high.
int ActiveTweenCount() {
    return static_cast<int>(
        std::count_if(All().begin(), All().end(), [](auto& s) { return !s->done && s->target; }));
}

bool IsTweening(const Object* target) {
    return target && std::any_of(All().begin(), All().end(),
                                 [&](auto& s) { return !s->done && s->target.get() == target; });
}

}  // namespace engine::tween
