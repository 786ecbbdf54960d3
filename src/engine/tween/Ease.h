#pragma once

namespace engine::tween {

// Easing curves: each maps the elapsed fraction t in [0, 1] to the progress, 0 at t = 0 and 1 at
// t = 1. "In" starts slowly, "Out" ends slowly.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,  // overshoots a little, then settles
};

// The progress at t (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
