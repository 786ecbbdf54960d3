/*
 * Stores a 4-component value with its velocity and has the shared step advance the pair towards a
 * target on each call.
 */
#pragma once

#include "engine/math/Math.h"
#include "maths/SpringStep.h"

namespace Corvane::Maths {

// State of a critically damped spring on 4 components; the snap tests use vector lengths.
struct Vector4Spring {
    // Starts at zero, so the first step sets out from there unless the caller has put in another
    // value.
    engine::Vector4 Value{0.0f};
    engine::Vector4 Velocity{0.0f};
    bool completed = false;

    bool Completed() const { return completed; }

    // A half-life under 0.001 skips the motion and puts the value on the target at once.
    engine::Vector4 TrackExponential(const engine::Vector4& target, float halfLife,
                                     float deltaTime) {
        return detail::TrackExponential(Value, Velocity, target, halfLife, deltaTime);
    }
    engine::Vector4 TrackDampingRatio(const engine::Vector4& target, float angularFrequency,
                                      float dampingRatio, float deltaTime) {
        return detail::TrackDampingRatio(Value, Velocity, target, angularFrequency, dampingRatio,
                                         deltaTime);
    }
};

}  // namespace Corvane::Maths
