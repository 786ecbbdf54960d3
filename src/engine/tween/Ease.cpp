/*
 * Turns the elapsed fraction of a tween into its progress, with one stateless formula per curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Math.h"

namespace engine::tween {

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    // The ends are exact, whatever rounding the curves have in between.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float halfPi = Mathf::PI * 0.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * Mathf::PI));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Two half-size curves meet at t = 0.5, where both give 0.5; t = 0.25 gives 0.125 and
            // t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::OutBack: {
            constexpr float s = 1.70158f;
            float u = t - 1.0f;
            // At t = 0.5 this is 1 + 0.25 * (2.70158 * -0.5 + 1.70158), about 1.088, so callers
            // must cope with progress above 1.
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
    }
    // Reached only with a value outside the enum, which then runs linearly.
    return t;
}

}  // namespace engine::tween
