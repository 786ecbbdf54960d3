#include "engine/camera/FirstPersonRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

// The body stops this short of a wall, so that the next frame's probes start outside it.
constexpr float kSkin = 0.02f;
// A blocked move slides along the wall, and may meet a second wall in a corner.
constexpr int kSlides = 3;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

float Axis(KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
    const bool p = Input::GetKey(plus) || Input::GetKey(plusAlt);
    const bool m = Input::GetKey(minus) || Input::GetKey(minusAlt);
    return static_cast<float>(p) - static_cast<float>(m);
}

}  // namespace

Vector3 FirstPersonRig::feet() const {
    return transform()->position() - Vec3::up * eyeHeight;
}

void FirstPersonRig::PlaceAt(const Vector3& feetAt, float yawDegrees) {
    transform()->SetPosition(feetAt + Vec3::up * eyeHeight);
    transform()->SetRotation(Euler(0.0f, yawDegrees, 0.0f));
}

Vector2 FirstPersonRig::CurrentInput() const {
    Vector2 v = moveInput ? moveInput() : Vector2(0.0f);
    if (keyboard) {
        v.x += Axis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
        v.y += Axis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    }
    const float m = Magnitude(v);
    return m > 1.0f ? v / m : v;
}

void FirstPersonRig::Update() {
    const Vector2 in = CurrentInput();
    if (in == Vector2(0.0f)) return;
    const Vector3 fwd = Normalized(Flat(transform()->forward()));
    const Vector3 side = Normalized(Flat(transform()->right()));
    const Vector3 delta = (fwd * in.y + side * in.x) * (moveSpeed * Time::deltaTime);
    transform()->SetPosition(Move(feet(), delta) + Vec3::up * eyeHeight);
}

bool FirstPersonRig::Probe(const Vector3& at, const Vector3& dir, float reach, float& distance,
                           Vector3& normal) const {
    const Vector3 side(dir.z, 0.0f, -dir.x);
    bool found = false;
    distance = reach;
    // Three rays across the body's width, each from the body's front surface outwards, at both
    // heights: a thin jamb beside the body's middle is still met.
    for (float h : {kneeHeight, chestHeight})
        for (float across : {-0.9f, 0.0f, 0.9f}) {
            const float offset = across * radius;
            const float front = std::sqrt(std::max(0.0f, radius * radius - offset * offset));
            const Vector3 origin = at + Vec3::up * h + side * offset;
            auto hit = Physics::Raycast(origin, dir, front + reach, collisionMask);
            if (!hit || hit->distance - front >= distance) continue;
            distance = hit->distance - front;
            normal = hit->normal;
            found = true;
        }
    return found;
}

Vector3 FirstPersonRig::Move(const Vector3& from, const Vector3& delta) const {
    Vector3 at = from;
    Vector3 rest = Flat(delta);
    for (int i = 0; i < kSlides; ++i) {
        const float len = Magnitude(rest);
        if (len < 1e-5f) break;
        const Vector3 dir = rest / len;
        float wall = 0.0f;
        Vector3 normal(0.0f);
        if (!Probe(at, dir, len + kSkin, wall, normal)) {
            at += rest;
            break;
        }
        const float go = std::clamp(wall - kSkin, 0.0f, len);
        at += dir * go;
        // What is left of the move, without its part into the wall. Mesh walls are hit from
        // either side: the normal is taken to face the walker.
        Vector3 n = Normalized(Flat(normal));
        if (Dot(n, dir) > 0.0f) n = -n;
        rest = dir * (len - go);
        rest -= n * Dot(rest, n);
    }
    return at;
}

}  // namespace engine
