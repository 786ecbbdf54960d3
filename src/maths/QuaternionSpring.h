#pragma once

#include "engine/math/Math.h"
#include "maths/SpringStep.h"

namespace Corvane::Maths {

// State of a rotation spring: the rotation is stepped as four components (x, y, z, w) and
// normalised on the way out. A fresh state is all zeros, not a rotation.
struct QuaternionSpring {
    engine::Vector4 ValueVec{0.0f};
    engine::Vector4 VelocityVec{0.0f};
    bool completed = false;

    bool Completed() const { return completed; }

    engine::Quaternion TrackExponential(const engine::Quaternion& target, float halfLife,
                                        float deltaTime) {
        engine::Vector4 t = ShortWay(target);
        detail::TrackExponential(ValueVec, VelocityVec, t, halfLife, deltaTime);
        return Rotation();
    }
    engine::Quaternion TrackDampingRatio(const engine::Quaternion& target, float angularFrequency,
                                         float dampingRatio, float deltaTime) {
        engine::Vector4 t = ShortWay(target);
        detail::TrackDampingRatio(ValueVec, VelocityVec, t, angularFrequency, dampingRatio,
                                  deltaTime);
        return Rotation();
    }

    // The value as a unit rotation; identity while the value is still (near) zero, where no
    // direction can be read from it.
    engine::Quaternion Rotation() const {
        float m = engine::Magnitude(ValueVec);
        if (m < 1e-6f) return engine::QuatIdentity();
        engine::Vector4 n = ValueVec / m;
        return engine::Quaternion(n.w, n.x, n.y, n.z);
    }

    static engine::Vector4 ToVector4(const engine::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

  private:
    // q and -q are the same rotation; aim at the one on the near side so the spring turns the
    // short way.
    engine::Vector4 ShortWay(const engine::Quaternion& target) const {
        engine::Vector4 t = ToVector4(target);
        return glm::dot(ValueVec, t) < 0.0f ? -t : t;
    }
};

}  // namespace Corvane::Maths
