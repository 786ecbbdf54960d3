#pragma once

// Vector, rotation and colour types with the engine's conventions: the world is left-handed with
// Y up and +z forward; angles given to Euler are degrees, applied z, then x, then y. The types are
// glm's, so arithmetic and component access work as usual; the helpers below give them the
// operations the system code is written against.

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// RGBA with float channels; kept distinct from Vector4 so that colours and positions do not mix.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 57.29578f;
inline constexpr float Epsilon = 1.17549435e-38f;  // smallest normal float

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), as the plan's snapping and slider
// rounding expect.
inline float Round(float v) {
    return std::nearbyint(v);
}
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
inline double Round(double v) {
    return std::nearbyint(v);
}
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
}  // namespace Mathf

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace Vec3

// Squared length computed as (x*x + y*y) + z*z in single precision.
inline float SqrMagnitude(const Vector3& v) {
    return (v.x * v.x + v.y * v.y) + v.z * v.z;
}
inline float Magnitude(const Vector3& v) {
    return std::sqrt(SqrMagnitude(v));
}
inline float SqrMagnitude(const Vector2& v) {
    return v.x * v.x + v.y * v.y;
}
inline float Magnitude(const Vector2& v) {
    return std::sqrt(SqrMagnitude(v));
}
inline float Magnitude(const Vector4& v) {
    return std::sqrt(glm::dot(v, v));
}

// Unit vector, or zero when the length is not above 1e-5.
inline Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? Vector3(v.x / m, v.y / m, v.z / m) : Vector3(0.0f);
}
inline Vector2 Normalized(const Vector2& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? Vector2(v.x / m, v.y / m) : Vector2(0.0f);
}
inline Vector4 Normalized(const Vector4& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector4(0.0f);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
inline float Distance(const Vector2& a, const Vector2& b) {
    return Magnitude(a - b);
}
inline float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
// Unsigned angle in degrees between two directions.
inline float Angle(const Vector3& from, const Vector3& to) {
    float d = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (d < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
// Signed angle in degrees from `from` to `to` around `axis` (clockwise seen from the axis tip
// in the left-handed world).
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float s = Dot(n, n);
    return s < 1e-15f ? v : v - n * (Dot(v, n) / s);
}

inline Quaternion QuatIdentity() {
    return Quaternion(1, 0, 0, 0);
}
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, Normalized(axis));
}
// Rotation by z, then x, then y (degrees).
inline Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}
inline Quaternion Euler(const Vector3& e) {
    return Euler(e.x, e.y, e.z);
}
// Euler angles in degrees, each in [0, 360), such that Euler(result) gives q.
Vector3 EulerAngles(const Quaternion& q);
// Rotation that maps +z to `forward` and keeps +y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}

// Translation, rotation, scale in this order of application: scale first.
inline Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1.0f);
    return m;
}
inline Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
    Vector4 r = m * Vector4(p, 1.0f);
    return Vector3(r) / r.w;
}
inline Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p) {
    return Vector3(m * Vector4(p, 1.0f));
}
inline Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) {
    return Vector3(m * Vector4(v, 0.0f));
}

inline Color LerpColor(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine
