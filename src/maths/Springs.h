#pragma once

#include <functional>

#include "engine/math/Math.h"
#include "maths/FloatSpring.h"
#include "maths/QuaternionSpring.h"
#include "maths/Vector2Spring.h"
#include "maths/Vector3Spring.h"
#include "maths/Vector4Spring.h"

namespace Corvane::Maths {

// Spring settings of one animated component. Each Update steps a spring by the last frame's
// duration towards `target` and returns the new value. When the value comes within
// `distanceFromTargetToComplete`, `onComplete` (if any) runs once and the spring is marked
// completed; the mark is cleared only when the value leaves that distance again.
class Springs {
  public:
    float halfLife = 0.1f;
    float distanceFromTargetToComplete = 0.0f;

    float Update(FloatSpring& spring, float target, const std::function<void()>& onComplete = {});
    engine::Vector2 Update(Vector2Spring& spring, const engine::Vector2& target,
                           const std::function<void()>& onComplete = {});
    engine::Vector3 Update(Vector3Spring& spring, const engine::Vector3& target,
                           const std::function<void()>& onComplete = {});
    engine::Vector4 Update(Vector4Spring& spring, const engine::Vector4& target,
                           const std::function<void()>& onComplete = {});
    engine::Quaternion Update(QuaternionSpring& spring, const engine::Quaternion& target,
                              const std::function<void()>& onComplete = {});

    // Angle in degrees between two rotations, 0 when they (nearly) coincide.
    static float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b);

  private:
    void MarkCompletion(bool& completed, float distance,
                        const std::function<void()>& onComplete) const;
};

}  // namespace Corvane::Maths
