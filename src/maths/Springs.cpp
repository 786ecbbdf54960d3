/*
 * Steps springs by the frame time and reports their arrival. Each Update lets the spring record
 * advance itself with the shared half-life, measures how far the returned value still is from the
 * target, and hands that distance to MarkCompletion, which keeps the record's flag and runs the
 * handler.
 */
#include "maths/Springs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Corvane::Maths {

void Springs::MarkCompletion(bool& completed, float distance,
                             const std::function<void()>& onComplete) const {
    // Inclusive, so the default limit of 0 is met once the step has snapped the value onto the
    // target.
    if (distance <= distanceFromTargetToComplete) {
        if (completed) return;
        // Marked first so that a handler that steps the spring again does not recurse.
        completed = true;
        if (onComplete) onComplete();
    } else {
        // Leaving the limit, for instance through a new target, arms the handler for the next
        // arrival.
        completed = false;
    }
}

float Springs::Update(FloatSpring& spring, float target, const std::function<void()>& onComplete) {
    float v = spring.TrackExponential(target, halfLife, engine::Time::deltaTime);
    MarkCompletion(spring.completed, std::fabs(v - target), onComplete);
    return v;
}

engine::Vector2 Springs::Update(Vector2Spring& spring, const engine::Vector2& target,
                                const std::function<void()>& onComplete) {
    engine::Vector2 v = spring.TrackExponential(target, halfLife, engine::Time::deltaTime);
    MarkCompletion(spring.completed, engine::Magnitude(v - target), onComplete);
    return v;
}

engine::Vector3 Springs::Update(Vector3Spring& spring, const engine::Vector3& target,
                                const std::function<void()>& onComplete) {
    engine::Vector3 v = spring.TrackExponential(target, halfLife, engine::Time::deltaTime);
    MarkCompletion(spring.completed, engine::Magnitude(v - target), onComplete);
    return v;
}

engine::Vector4 Springs::Update(Vector4Spring& spring, const engine::Vector4& target,
                                const std::function<void()>& onComplete) {
    engine::Vector4 v = spring.TrackExponential(target, halfLife, engine::Time::deltaTime);
    MarkCompletion(spring.completed, engine::Magnitude(v - target), onComplete);
    return v;
}

engine::Quaternion Springs::Update(QuaternionSpring& spring, const engine::Quaternion& target,
                                   const std::function<void()>& onComplete) {
    engine::Quaternion v = spring.TrackExponential(target, halfLife, engine::Time::deltaTime);
    // The distance is an angle here, so the completion limit counts in degrees for rotations.
    MarkCompletion(spring.completed, AngleBetween(v, target), onComplete);
    return v;
}

float Springs::AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    // The absolute value treats q and -q as one rotation; the cap keeps a dot product rounded
    // above 1 from making acos return NaN.
    float c = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Angles under about 0.16 degrees read as 0, so a rotation can complete even with a limit of
    // 0.
    if (c > 0.999999f) return 0.0f;
    return 2.0f * std::acos(c) * MathUtil::Rad2Deg;
}

}  // namespace Corvane::Maths
