#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
}  // namespace engine::ui

namespace engine::anim {

class Animator;

// One animated property of a state: over the state's duration it goes from `from` to `to`
// (from the value it has when the state is played, where no start is given).
struct AnimatorTrack {
    std::function<void(Animator&, float progress)> apply;  // progress 0..1 after easing
    std::function<void(Animator&)> capture;  // takes the start value at Play, if needed
    tween::Ease ease = tween::Ease::Linear;

    // The alpha of a canvas group; null: the group on the animator's own object.
    static AnimatorTrack CanvasGroupAlpha(ui::CanvasGroup* group, std::optional<float> from,
                                          float to);
    static AnimatorTrack GraphicColor(ui::Graphic* graphic, std::optional<Color> from,
                                      const Color& to);
    static AnimatorTrack Float(Object* owner, std::function<float()> get,
                               std::function<void(float)> set, std::optional<float> from, float to);
};

struct AnimatorState {
    std::string name;
    float duration = 0.25f;
    std::vector<AnimatorTrack> tracks;
    bool loop = false;
};

// A small state player: named states, each animating some properties over a duration. Play
// starts a state from its beginning at once (its first values are written immediately), and
// the state advances in Update. A state that does not loop holds its last values when it ends.
class Animator : public Behaviour {
  public:
    std::vector<AnimatorState> states;
    // Played when the animator is enabled, if set.
    std::string defaultState;
    float speed = 1.0f;
    // Raised with the state's name when a state that does not loop ends.
    Event<std::string> onStateFinished;

    void OnEnable() override;
    void Update() override;

    // Adds (or replaces) a state; returns it so that tracks can be added.
    AnimatorState& AddState(const std::string& name, float duration);
    AnimatorState* FindState(const std::string& name);
    bool HasState(const std::string& name) const;

    // Starts the state; an unknown name logs a warning and changes nothing.
    void Play(const std::string& stateName);
    void Stop();
    // The state played last (empty before any).
    const std::string& currentState() const { return current_; }
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& stateName) const { return playing_ && current_ == stateName; }
    // Elapsed fraction of the current state.
    float normalizedTime() const;

  private:
    void Apply(AnimatorState& s, float t);
    std::string current_;
    float time_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine::anim
