/*
 * Turns a camera's transform and lens fields into matrices, rays and point conversions, and can
 * place the camera around a box. Cameras join a shared registry when constructed and leave it when
 * destroyed; main and allCameras read it and skip inactive ones. The screen functions divide or
 * multiply by the pixel size and leave the rest to the viewport ones. Rays and unprojection rely
 * on HalfExtent, which has to agree with projectionMatrix or picking would drift from the picture.
 * Matrices are worked out anew on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/gl/Backend.h"

namespace engine {

namespace {

// Every camera, so that the per-frame lookups do not walk the scene. Never freed: cameras may
// still be torn down after static destruction at exit.
ComponentRegistry& Cameras() {
    static auto* registry = new ComponentRegistry();
    return *registry;
}

}  // namespace

Camera::Camera() {
    Cameras().Add(this);
}

Camera::~Camera() {
    Cameras().Remove(this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras().Live<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras().Live<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::pixelWidth() const {
    // A target size of 0 means no override, and the floor of 1 keeps aspect() and the
    // screen-to-viewport divisions away from zero.
    return std::max(1, targetWidth_ > 0 ? targetWidth_ : Input::screenWidth());
}

int Camera::pixelHeight() const {
    return std::max(1, targetHeight_ > 0 ? targetHeight_ : Input::screenHeight());
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetTargetSize(int width, int height) {
    targetWidth_ = std::max(0, width);
    targetHeight_ = std::max(0, height);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Unit scale and a normalized rotation keep the matrix rigid, so its inverse does not stretch
    // distances and camera-space z stays in world units.
    return TRS(transform()->position(), glm::normalize(transform()->rotation()), Vector3(1.0f));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

Matrix4x4 Camera::projectionMatrix() const {
    // A perspective projection breaks down with a near plane at zero, and equal planes would
    // divide by zero in both projections. The far plane is therefore kept at least 0.1% beyond the
    // near one.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n * 1.001f);
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    const float fov = Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad;
    return glm::perspectiveLH_NO(fov, aspect(), n, f);
}

namespace {
// Camera-space x and y of the view edges per unit of depth (perspective) or absolute (ortho).
Vector2 HalfExtent(const Camera& c) {
    // The angle limits must stay the same as in projectionMatrix. At 90 degrees and an aspect of
    // 2, t is 1 and the result is (2, 1): at depth 3 the view reaches 6 to the side and 3 up.
    if (c.orthographic) return {c.orthographicSize * c.aspect(), c.orthographicSize};
    const float t = std::tan(Mathf::Clamp(c.fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    return {t * c.aspect(), t};
}
}  // namespace

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vector2 half = HalfExtent(*this);
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    if (orthographic) {
        Vector3 local(ndc.x * half.x, ndc.y * half.y, nearClipPlane);
        return Ray(MultiplyPoint3x4(toWorld, local), MultiplyVector(toWorld, Vec3::forward));
    }
    // With z at 1, HalfExtent's per-depth values serve directly as the direction's x and y; the
    // viewport centre (0.5, 0.5) gives straight ahead.
    Vector3 dir(ndc.x * half.x, ndc.y * half.y, 1.0f);
    return Ray(transform()->position(), MultiplyVector(toWorld, dir));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(Vector3(screen.x / static_cast<float>(pixelWidth()),
                                      screen.y / static_cast<float>(pixelHeight()), screen.z));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = MultiplyPoint3x4(worldToCameraMatrix(), world);
    const Vector4 clip = projectionMatrix() * Vector4(local, 1.0f);
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // The z returned is camera-space depth, not clip depth, so that ViewportToWorldPoint can take
    // the result back.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vector2 half = HalfExtent(*this);
    // The perspective view widens with depth, so the offsets are multiplied by it; at depth 0 each
    // viewport point lands on the camera itself.
    const float scale = orthographic ? 1.0f : viewport.z;
    const Vector3 local(ndc.x * half.x * scale, ndc.y * half.y * scale, viewport.z);
    return MultiplyPoint3x4(cameraToWorldMatrix(), local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(Vector3(screen.x / static_cast<float>(pixelWidth()),
                                        screen.y / static_cast<float>(pixelHeight()), screen.z));
}

void Camera::FrameBounds(const Bounds& box, const Vector3& direction, float margin) {
    Vector3 dir = Normalized(direction);
    // A zero direction cannot give a rotation, so it falls back to looking along +z.
    if (SqrMagnitude(dir) == 0.0f) dir = Vec3::forward;
    // Looking straight down or up, keep +z as screen up so plans read as in the top view.
    const Vector3 upHint = std::fabs(dir.y) > 0.999f ? Vec3::forward : Vec3::up;
    const Quaternion rot = LookRotation(dir, upHint);
    transform()->SetRotation(rot);

    // Flat or empty boxes get a small thickness, which keeps the orthographic size and the
    // distance above zero.
    const Vector3 ext = glm::max(box.extents, Vector3(0.005f));
    const float radius = Magnitude(ext);
    const Quaternion inv = glm::inverse(rot);
    const Vector2 half = HalfExtent(*this);
    margin = std::max(margin, 1e-3f);

    float distance = 0.0f;
    float maxX = 0.0f, maxY = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1 ? 1.0f : -1.0f) * ext.x, (i & 2 ? 1.0f : -1.0f) * ext.y,
                             (i & 4 ? 1.0f : -1.0f) * ext.z);
        // Corners are relative to the box centre and turned into camera axes, so c.z is how far a
        // corner lies beyond the centre.
        const Vector3 c = inv * corner;
        maxX = std::max(maxX, std::fabs(c.x));
        maxY = std::max(maxY, std::fabs(c.y));
        minZ = std::min(minZ, c.z);
        maxZ = std::max(maxZ, c.z);
        if (!orthographic) {
            // A corner's depth is distance + c.z, and half.x times that depth must cover |c.x| *
            // margin. With half.x 0.5, margin 1.1 and a corner at x 1, z -1, the distance is 2.2 +
            // 1 = 3.2; the corner is then 2.2 deep, where the view reaches 1.1.
            distance = std::max(distance, std::fabs(c.x) * margin / half.x - c.z);
            distance = std::max(distance, std::fabs(c.y) * margin / half.y - c.z);
        }
    }
    if (orthographic) {
        // Width counts through the aspect: maxX 4 and maxY 1 at aspect 2 need a size of 2 before
        // the margin. Distance does not change the scale here, so it just has to clear the box.
        orthographicSize = std::max(maxY, maxX / aspect()) * margin;
        distance = radius + 1.0f;
    }
    // Keeps the nearest corner at least 0.1 in front of the camera, which also keeps the near
    // plane below it positive.
    distance = std::max(distance, 0.1f - minZ);
    transform()->SetPosition(box.center - dir * distance);
    // The near plane sits halfway between the camera and the nearest corner, and the far plane
    // half a unit past the farthest.
    nearClipPlane = std::max(0.01f, (distance + minZ) * 0.5f);
    farClipPlane = distance + maxZ + 0.5f;
}

std::shared_ptr<Texture2D> Camera::RenderToTexture(int width, int height,
                                                   const GameObject* onlyUnder) {
    return gl::RenderCameraToTexture(*this, width, height, onlyUnder);
}

}  // namespace engine
