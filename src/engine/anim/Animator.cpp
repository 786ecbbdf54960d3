/*
 * Plays one named state at a time by writing values through its tracks. Play captures start values
 * where none were given and writes progress 0; Update then moves the time on and calls Apply,
 * which eases the fraction for each track. The track factories build closures that check their
 * target at every run and skip one that is gone. When a state ends without looping, its final
 * values are written and onStateFinished is raised.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::anim {

namespace {

float Mix(float a, float b, float p) {
    return a + (b - a) * p;
}

// A float track over a target found when the track runs.
template <class Find>
AnimatorTrack MakeFloatTrack(Find find, std::function<float(Object*)> get,
                             std::function<void(Object*, float)> set, std::optional<float> from,
                             float to) {
    // Shared, because capture and apply are separate closures and Apply runs copies of the tracks:
    // each copy must see the value captured at Play.
    auto start = std::make_shared<float>(from.value_or(0.0f));
    AnimatorTrack t;
    if (!from)
        t.capture = [find, get, start](Animator& a) {
            if (Object* o = find(a)) *start = get(o);
        };
    t.apply = [find, set, start, to](Animator& a, float p) {
        if (Object* o = find(a)) set(o, Mix(*start, to, p));
    };
    return t;
}

}  // namespace

AnimatorTrack AnimatorTrack::CanvasGroupAlpha(ui::CanvasGroup* group, std::optional<float> from,
                                              float to) {
    Ref<ui::CanvasGroup> ref(group);
    // Noted now, because later an empty ref could mean either no group given or a given group that
    // is gone; only the first may fall back to the animator's own.
    bool own = group == nullptr;
    auto find = [ref, own](Animator& a) -> Object* {
        return own ? static_cast<Object*>(a.GetComponent<ui::CanvasGroup>()) : ref.get();
    };
    return MakeFloatTrack(
        find, [](Object* o) { return static_cast<ui::CanvasGroup*>(o)->alpha; },
        [](Object* o, float v) { static_cast<ui::CanvasGroup*>(o)->alpha = v; }, from, to);
}

AnimatorTrack AnimatorTrack::GraphicColor(ui::Graphic* graphic, std::optional<Color> from,
                                          const Color& to) {
    Ref<ui::Graphic> ref(graphic);
    auto start = std::make_shared<Color>(from.value_or(to));
    AnimatorTrack t;
    if (!from)
        t.capture = [ref, start](Animator&) {
            if (ref) *start = ref->color;
        };
    t.apply = [ref, start, to](Animator&, float p) {
        if (!ref) return;
        const Color& s = *start;
        ref->color = {Mix(s.r, to.r, p), Mix(s.g, to.g, p), Mix(s.b, to.b, p), Mix(s.a, to.a, p)};
    };
    return t;
}

AnimatorTrack AnimatorTrack::Float(Object* owner, std::function<float()> get,
                                   std::function<void(float)> set, std::optional<float> from,
                                   float to) {
    Ref<Object> ref(owner);
    bool owned = owner != nullptr;
    // Without an owner the setter is taken to live as long as the animator.
    auto find = [ref, owned](Animator& a) -> Object* { return owned ? ref.get() : &a; };
    return MakeFloatTrack(
        find, [get](Object*) { return get ? get() : 0.0f; },
        [set](Object*, float v) {
            if (set) set(v);
        },
        from, to);
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

AnimatorState& Animator::AddState(const std::string& name, float duration) {
    if (AnimatorState* s = FindState(name)) {
        *s = AnimatorState{name, duration, {}, false};
        return *s;
    }
    states.push_back(AnimatorState{name, duration, {}, false});
    // The reference points into the vector, so add the tracks before adding another state, which
    // may move them all.
    return states.back();
}

AnimatorState* Animator::FindState(const std::string& name) {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& name) const {
    return std::any_of(states.begin(), states.end(), [&](auto& s) { return s.name == name; });
}

void Animator::Play(const std::string& stateName) {
    AnimatorState* s = FindState(stateName);
    if (!s) {
        Debug::LogWarning("Animator on '" + gameObject()->name + "': no state named '" + stateName +
                          "' to play.");
        return;
    }
    current_ = s->name;
    time_ = 0.0f;
    playing_ = true;
    // Start values are taken before Apply writes anything, so that they are the ones from before
    // this state.
    for (auto& t : s->tracks)
        if (t.capture) t.capture(*this);
    Apply(*s, 0.0f);
}

void Animator::Stop() {
    playing_ = false;
}

float Animator::normalizedTime() const {
    for (auto& s : states)
        if (s.name == current_) return s.duration > 0.0f ? time_ / s.duration : 1.0f;
    return 0.0f;
}

void Animator::Update() {
    if (!playing_) return;
    // Looked up by name each frame, because states is public and its elements may move or go.
    AnimatorState* s = FindState(current_);
    if (!s) {
        playing_ = false;
        return;
    }
    time_ += Time::deltaTime * speed;
    if (s->duration <= 0.0f || time_ >= s->duration) {
        if (s->loop && s->duration > 0.0f) {
            // Keeps the overshoot: with a duration of 0.5 a time of 0.6 becomes 0.1. A looping
            // state without a duration ends below instead, as there is nothing to divide by.
            time_ = std::fmod(time_, s->duration);
        } else {
            time_ = std::max(0.0f, s->duration);
            // Cleared before the event, so that a listener can call Play and the new state keeps
            // running.
            playing_ = false;
            Apply(*s, 1.0f);
            onStateFinished.Invoke(s->name);
            return;
        }
    }
    Apply(*s, time_ / s->duration);
}

void Animator::Apply(AnimatorState& s, float t) {
    // Copies: a track may run code that changes the state list.
    auto tracks = s.tracks;
    for (auto& track : tracks)
        if (track.apply) track.apply(*this, tween::Evaluate(track.ease, t));
}

}  // namespace engine::anim
