/*
 * Holds the state of a 3-component spring between frames; the arithmetic is the shared step's,
 * which writes the new value and velocity back here.
 */
#pragma once

#include "engine/math/Math.h"
#include "maths/SpringStep.h"

namespace Corvane::Maths {

// State of a critically damped spring on 3 components; the snap tests use vector lengths.
struct Vector3Spring {
    engine::Vector3 Value{0.0f};
    // Carried from one step to the next, so a changed target bends the motion instead of
    // restarting it.
    engine::Vector3 Velocity{0.0f};
    bool completed = false;

    bool Completed() const { return completed; }

    engine::Vector3 TrackExponential(const engine::Vector3& target, float halfLife,
                                     float deltaTime) {
        return detail::TrackExponential(Value, Velocity, target, halfLife, deltaTime);
    }
    // A frequency under 0.001 stops the spring where it is: the velocity becomes 0 and the target
    // is ignored.
    engine::Vector3 TrackDampingRatio(const engine::Vector3& target, float angularFrequency,
                                      float dampingRatio, float deltaTime) {
        return detail::TrackDampingRatio(Value, Velocity, target, angularFrequency, dampingRatio,
                                         deltaTime);
    }
};

}  // namespace Corvane::Maths
