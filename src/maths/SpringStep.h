#pragma once

// The damped-spring step shared by every spring record. Kept generic over float and glm vectors
// so that all of them round exactly alike.

#include <cmath>

#include "engine/math/Math.h"
#include "maths/MathUtil.h"

namespace Corvane::Maths::detail {

inline float SnapMeasure(float v) {
    return v;
}
template <class V>
float SnapMeasure(const V& v) {
    return engine::Magnitude(v);
}
inline float Length(float v) {
    return std::fabs(v);
}
template <class V>
float Length(const V& v) {
    return engine::Magnitude(v);
}

// One implicit integration step. The snap looks at the new velocity but at the distance from
// before the step; for a float the velocity is signed, so a value falling towards its target
// always passes that half.
template <class V>
V TrackDampingRatio(V& value, V& velocity, const V& target, float angularFrequency,
                    float dampingRatio, float deltaTime) {
    if (angularFrequency < MathUtil::Epsilon) {
        velocity = V(0.0f);
        return value;
    }
    const V delta = target - value;
    const float f = 1.0f + 2.0f * deltaTime * dampingRatio * angularFrequency;
    const float oo = angularFrequency * angularFrequency;
    const float hoo = deltaTime * oo;
    const float hhoo = deltaTime * hoo;
    const float detInv = 1.0f / (f + hhoo);
    const V detX = f * value + deltaTime * velocity + hhoo * target;
    const V detV = velocity + hoo * delta;
    velocity = detV * detInv;
    value = detX * detInv;
    if (SnapMeasure(velocity) < MathUtil::Epsilon && Length(delta) < MathUtil::Epsilon) {
        velocity = V(0.0f);
        value = target;
    }
    return value;
}

template <class V>
V TrackExponential(V& value, V& velocity, const V& target, float halfLife, float deltaTime) {
    if (halfLife < MathUtil::Epsilon) {
        value = target;
        velocity = V(0.0f);
        return target;
    }
    return TrackDampingRatio(value, velocity, target, MathUtil::Ln2 / halfLife, 1.0f, deltaTime);
}

}  // namespace Corvane::Maths::detail
