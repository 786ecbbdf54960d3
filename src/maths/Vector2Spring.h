/*
 * Keeps a 2-component value and its velocity between frames and passes both by reference to the
 * shared step, which changes them in place.
 */
#pragma once

#include "engine/math/Math.h"
#include "maths/SpringStep.h"

namespace Corvane::Maths {

// State of a critically damped spring on 2 components; the snap tests use vector lengths.
struct Vector2Spring {
    engine::Vector2 Value{0.0f};
    engine::Vector2 Velocity{0.0f};
    // Neither Track method touches this; Springs::Update sets and clears it.
    bool completed = false;

    bool Completed() const { return completed; }

    // A half-life of 0.1 becomes a frequency of 0.693 / 0.1 = 6.93 at damping ratio 1.
    engine::Vector2 TrackExponential(const engine::Vector2& target, float halfLife,
                                     float deltaTime) {
        return detail::TrackExponential(Value, Velocity, target, halfLife, deltaTime);
    }
    engine::Vector2 TrackDampingRatio(const engine::Vector2& target, float angularFrequency,
                                      float dampingRatio, float deltaTime) {
        return detail::TrackDampingRatio(Value, Velocity, target, angularFrequency, dampingRatio,
                                         deltaTime);
    }
};

}  // namespace Corvane::Maths
