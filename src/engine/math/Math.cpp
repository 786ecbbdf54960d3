#include "engine/math/Math.h"

namespace engine {

Vector3 EulerAngles(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = Mathf::Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z is taken as 0.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float d = rad * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (SqrMagnitude(forward) < 1e-12f) return QuatIdentity();
    Vector3 f = Normalized(forward);
    Vector3 r = Cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Up is parallel to forward: any right vector perpendicular to forward will do.
        r = Cross(std::fabs(f.x) < 0.9f ? Vec3::right : Vec3::forward, f);
        r = Cross(r, f);
        if (SqrMagnitude(r) < 1e-12f) return QuatIdentity();
    }
    r = Normalized(r);
    Vector3 u = Cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float c = std::fmin(std::fabs(glm::dot(a, b)), 1.0f);
    return c > 0.999999f ? 0.0f : 2.0f * std::acos(c) * Mathf::Rad2Deg;
}

}  // namespace engine
