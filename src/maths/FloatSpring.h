#pragma once

#include "maths/SpringStep.h"

namespace Corvane::Maths {

// State of a critically damped float spring, kept by its caller and stepped in place.
struct FloatSpring {
    float Value = 0.0f;
    float Velocity = 0.0f;
    bool completed = false;

    bool Completed() const { return completed; }

    float TrackExponential(float target, float halfLife, float deltaTime) {
        return detail::TrackExponential(Value, Velocity, target, halfLife, deltaTime);
    }
    float TrackDampingRatio(float target, float angularFrequency, float dampingRatio,
                            float deltaTime) {
        return detail::TrackDampingRatio(Value, Velocity, target, angularFrequency, dampingRatio,
                                         deltaTime);
    }
};

}  // namespace Corvane::Maths
