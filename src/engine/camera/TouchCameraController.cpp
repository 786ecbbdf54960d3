#include "engine/camera/TouchCameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/camera/CameraControllerRequests.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/geometry/Bounds.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

constexpr float kTopPitch = 90.0f;
// The orthographic camera stands this far above the pivot at least, so that tall buildings are
// not cut by the near plane however far one zooms in.
constexpr float kTopStandoff = 200.0f;
// Pans stop far from any plan; "Reset camera" brings the house back from anywhere inside.
constexpr float kPanLimit = 1000.0f;

float Smooth01(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// The whole turn nearest to `yaw`, so that turning to the top view takes the short way.
float NearestWholeTurn(float yaw) {
    return std::round(yaw / 360.0f) * 360.0f;
}

// `angle` moved by whole turns to lie within half a turn of `near`.
float Unwrap(float angle, float near) {
    return angle + std::round((near - angle) / 360.0f) * 360.0f;
}

// The box around the object's renderers, and the corners of each renderer's own box: a house
// beside a flat garden fills much less of the view than the box around both.
// The camera's fields of view at the given angles, as tangents of their halves, and the turn from
// world to view axes.
struct ViewFields {
    float aspect, tanX, tanY;
    Quaternion toView;
};

ViewFields Fields(const Camera* cam, float pitch, float yaw) {
    ViewFields v;
    const float fov = cam ? cam->fieldOfView : 60.0f;
    v.aspect = cam ? cam->aspect()
                   : static_cast<float>(Input::screenWidth()) /
                         static_cast<float>(std::max(1, Input::screenHeight()));
    v.tanY = std::tan(Mathf::Clamp(fov, 1.0f, 170.0f) * 0.5f * Mathf::Deg2Rad);
    v.tanX = v.tanY * v.aspect;
    v.toView = glm::inverse(Euler(pitch, yaw, 0.0f));
    return v;
}

std::optional<Bounds> RendererBounds(const GameObject& go, std::vector<Vector3>& corners) {
    std::optional<Bounds> out;
    for (Renderer* r : go.GetComponentsInChildren<Renderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        Bounds b = r->bounds();
        if (b.extents == Vector3(0.0f)) continue;  // nothing to show
        if (out)
            out->Encapsulate(b);
        else
            out = b;
        for (int i = 0; i < 8; ++i)
            corners.push_back(b.center + Vector3(i & 1 ? b.extents.x : -b.extents.x,
                                                 i & 2 ? b.extents.y : -b.extents.y,
                                                 i & 4 ? b.extents.z : -b.extents.z));
    }
    return out;
}

}  // namespace

void TouchCameraController::Awake() {
    Init();
}

void TouchCameraController::Init() {
    if (initialised_) return;
    initialised_ = true;
    target_.pivot = Vector3(defaultPivot.x, 0.0f, defaultPivot.z);
    target_.yaw = savedYaw_ = defaultYaw;
    target_.pitch = savedPitch_ = Mathf::Clamp(defaultPitch, minPitch, maxPitch);
    target_.distance = Mathf::Clamp(defaultDistance, minDistance, maxDistance);
    topView_ = startInTopView;
    if (topView_) {
        target_.yaw = 0.0f;
        target_.pitch = kTopPitch;
    }
    current_ = target_;
}

void TouchCameraController::Start() {
    using R = CameraControllerRequests;
    R::OnFocusObject.Add(this, &TouchCameraController::FocusObject);
    R::OnChangeGroundHeight.Add(this, &TouchCameraController::ChangeGroundHeight);
    R::OnForcePerspective.Add(this, &TouchCameraController::ForcePerspective);
    R::OnDisableCameraMoves.Add(this, &TouchCameraController::DisableCameraMoves);
    R::OnSetViewOffset.Add(this, &TouchCameraController::SetViewOffset);
    subscribed_ = true;
    // A focus asked for while the scene was built may have seen another screen shape than the
    // window's (a portrait phone); the first frame knows the real one.
    if (focused_) FocusObject(focused_.get(), focusedVertical_);
    // What was asked for before the first frame is shown at once, not flown to.
    SnapToTarget();
}

void TouchCameraController::OnDestroy() {
    if (!subscribed_) return;
    using R = CameraControllerRequests;
    R::OnFocusObject.Remove(this, &TouchCameraController::FocusObject);
    R::OnChangeGroundHeight.Remove(this, &TouchCameraController::ChangeGroundHeight);
    R::OnForcePerspective.Remove(this, &TouchCameraController::ForcePerspective);
    R::OnDisableCameraMoves.Remove(this, &TouchCameraController::DisableCameraMoves);
    R::OnSetViewOffset.Remove(this, &TouchCameraController::SetViewOffset);
    subscribed_ = false;
}

void TouchCameraController::Update() {
    if (Input::touchCount() > 0) {
        mouseButton_ = -1;
        HandleTouches();
    } else {
        ignoredFingers_.clear();
        multiTouch_ = false;
        HandleMouse();
    }

    if (groundElapsed_ < groundDuration_) {
        groundElapsed_ += Time::deltaTime;
        ground_ = Mathf::LerpUnclamped(groundFrom_, groundTo_,
                                       Smooth01(groundElapsed_ / groundDuration_));
    } else {
        ground_ = groundTo_;
    }
}

void TouchCameraController::LateUpdate() {
    const float k = 1.0f - std::exp(-std::max(smoothing, 0.0f) * Time::deltaTime);
    current_.pivot += (target_.pivot - current_.pivot) * k;
    current_.offset += (target_.offset - current_.offset) * k;
    current_.shift += (target_.shift - current_.shift) * k;
    current_.yaw += (target_.yaw - current_.yaw) * k;
    current_.pitch += (target_.pitch - current_.pitch) * k;
    // Zooming feels even when the distance moves by ratios.
    current_.distance =
        std::exp(Mathf::LerpUnclamped(std::log(current_.distance), std::log(target_.distance), k));
    if (std::fabs(current_.pitch - target_.pitch) < 0.01f) current_.pitch = target_.pitch;
    Apply();
}

void TouchCameraController::HandleMouse() {
    if (!Input::mousePresent()) return;
    const Vector2 mouse(Input::mousePosition());
    if (mouseButton_ < 0) {
        for (int b = 0; b < 3; ++b) {
            if (!Input::GetMouseButtonDown(b)) continue;
            mouseButton_ = b;
            mouseOverInterface_ = PointerOverInterface(-1);
            lastMouse_ = mouse;
            break;
        }
    } else if (!Input::GetMouseButton(mouseButton_)) {
        mouseButton_ = -1;
    } else {
        const Vector2 from = lastMouse_;
        lastMouse_ = mouse;
        if (!mouseOverInterface_ && !disabled_ && mouse != from) {
            if (mouseButton_ == 0 && !topView_)
                Orbit(mouse - from);
            else if (mouseButton_ != 0 || primaryPointerPansTopView)
                Pan(from, mouse);
        }
    }

    const float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0.0f && !disabled_ && !PointerOverInterface(-1))
        Zoom(std::pow(1.0f - wheelZoomStep, wheel));
}

void TouchCameraController::HandleTouches() {
    std::vector<Touch> active;
    for (const Touch& t : Input::touches()) {
        bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (t.phase == TouchPhase::Began && PointerOverInterface(t.fingerId))
            ignoredFingers_.insert(t.fingerId);
        if (lifted) {
            ignoredFingers_.erase(t.fingerId);
            continue;
        }
        if (!ignoredFingers_.count(t.fingerId)) active.push_back(t);
    }
    if (active.size() >= 2) multiTouch_ = true;
    if (disabled_ || active.empty()) return;

    if (active.size() == 1) {
        if (multiTouch_) return;
        const Touch& t = active[0];
        if (t.deltaPosition == Vector2(0.0f)) return;
        if (!topView_)
            Orbit(t.deltaPosition);
        else if (primaryPointerPansTopView)
            Pan(t.position - t.deltaPosition, t.position);
        return;
    }

    const Touch& a = active[0];
    const Touch& b = active[1];
    const Vector2 prevA = a.position - a.deltaPosition, prevB = b.position - b.deltaPosition;
    const Vector2 centre = (a.position + b.position) * 0.5f;
    const Vector2 prevCentre = (prevA + prevB) * 0.5f;
    if (centre != prevCentre) Pan(prevCentre, centre);
    const float before = Distance(prevA, prevB), now = Distance(a.position, b.position);
    if (before > 1.0f && now > 1.0f) Zoom(before / now);
}

void TouchCameraController::Orbit(Vector2 delta) {
    const float perPixel = orbitDegreesPerScreen / static_cast<float>(Input::screenHeight());
    target_.yaw += delta.x * perPixel;
    // Dragging down lifts the camera towards a view from above.
    target_.pitch = Mathf::Clamp(target_.pitch - delta.y * perPixel, minPitch, maxPitch);
}

bool TouchCameraController::GroundPoint(Vector2 screen, Vector3& out) const {
    const Camera* cam = GetComponent<Camera>();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(Vector3(screen, 0.0f));
    const float planeY = WorldPivot(current_).y;
    if (std::fabs(ray.direction.y) < 1e-4f) return false;
    const float t = (planeY - ray.origin.y) / ray.direction.y;
    if (t <= 0.0f) return false;
    out = ray.GetPoint(t);
    return true;
}

void TouchCameraController::Pan(Vector2 from, Vector2 to) {
    Vector3 a, b, move;
    if (GroundPoint(from, a) && GroundPoint(to, b)) {
        move = a - b;
        // Near the horizon one pixel covers a great stretch of ground; keep a drag sensible.
        const float limit = current_.distance;
        if (Magnitude(move) > limit) move = Normalized(move) * limit;
    } else {
        // No camera to ask: move by the view's scale at the pivot.
        const float perPixel = 2.0f * current_.distance * std::tan(30.0f * Mathf::Deg2Rad) /
                               static_cast<float>(Input::screenHeight());
        const Quaternion yawOnly = Euler(0.0f, current_.yaw, 0.0f);
        const Vector2 d = (to - from) * perPixel;
        move = -(yawOnly * Vec3::right) * d.x - (yawOnly * Vec3::forward) * d.y;
    }
    target_.pivot.x = Mathf::Clamp(target_.pivot.x + move.x, -kPanLimit, kPanLimit);
    target_.pivot.z = Mathf::Clamp(target_.pivot.z + move.z, -kPanLimit, kPanLimit);
}

void TouchCameraController::Zoom(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) return;
    target_.distance = Mathf::Clamp(target_.distance * factor, minDistance, maxDistance);
}

bool TouchCameraController::PointerOverInterface(int pointerId) const {
    const ui::EventSystem* es = ui::EventSystem::current;
    return es && es->IsPointerOverGameObject(pointerId);
}

Vector3 TouchCameraController::WorldPivot(const Pose& p) const {
    return Vector3(p.pivot.x, ground_ + p.pivot.y, p.pivot.z) + p.offset;
}

Vector3 TouchCameraController::pivot() const {
    return WorldPivot(current_);
}

// Every corner has to fit both the horizontal and the vertical field of view, so the narrower of
// the two decides: the height on a landscape screen, the width on a portrait one.
float TouchCameraController::FitDistance(const std::vector<Vector3>& points,
                                         const Vector3& at) const {
    const ViewFields v = Fields(GetComponent<Camera>(), target_.pitch, target_.yaw);
    const float aspect = v.aspect, tanX = v.tanX, tanY = v.tanY;
    float fit = 0.0f;
    for (const Vector3& p : points) {
        const Vector3 c = v.toView * (p - at);
        if (topView_) {
            // Orthographic: the half height that holds the corner, as a distance.
            fit = std::max(fit,
                           std::max(std::fabs(c.y), std::fabs(c.x) / aspect) * focusMargin / tanY);
        } else {
            fit = std::max(fit, std::fabs(c.x) * focusMargin / tanX - c.z);
            fit = std::max(fit, std::fabs(c.y) * focusMargin / tanY - c.z);
        }
    }
    return fit;
}

float TouchCameraController::FillAt(const std::vector<Vector3>& points, const Vector3& at,
                                    float distance) const {
    const ViewFields v = Fields(GetComponent<Camera>(), target_.pitch, target_.yaw);
    Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vector3& p : points) {
        const Vector3 c = v.toView * (p - at);
        // Orthographic: the same scale at every depth, that of the pivot's.
        const float depth = topView_ ? distance : c.z + distance;
        if (depth <= 1e-4f) return std::numeric_limits<float>::max();  // behind the camera
        const Vector2 ndc(c.x / (depth * v.tanX), c.y / (depth * v.tanY));
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    return points.empty() ? 0.0f : std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f;
}

float TouchCameraController::DistanceForFill(const std::vector<Vector3>& points, const Vector3& at,
                                             float near) const {
    if (!(focusFill > 0.0f) || FillAt(points, at, near) <= focusFill) return near;
    // The fill only shrinks with the distance: double until it is small enough, then halve the
    // gap.
    float lo = near, hi = std::max(near, 1e-3f) * 2.0f;
    for (int i = 0; i < 40 && FillAt(points, at, hi) > focusFill; ++i) lo = hi, hi *= 2.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (FillAt(points, at, mid) > focusFill ? lo : hi) = mid;
    }
    return hi;
}

void TouchCameraController::FocusObject(GameObject* go, bool allowVerticalOffset) {
    Init();
    if (!go) return;
    focused_ = go;
    focusedVertical_ = allowVerticalOffset;
    std::vector<Vector3> corners;
    std::optional<Bounds> box = RendererBounds(*go, corners);
    const Vector3 centre = box ? box->center : go->transform()->position();
    target_.pivot.x = centre.x;
    target_.pivot.z = centre.z;
    target_.pivot.y = allowVerticalOffset ? centre.y - groundTo_ : 0.0f;
    if (box) {
        const Vector3 at(target_.pivot.x, groundTo_ + target_.pivot.y, target_.pivot.z);
        const float fit = DistanceForFill(corners, at, FitDistance(corners, at));
        target_.distance = Mathf::Clamp(fit, minDistance, maxDistance);
    }
}

bool TouchCameraController::HasAnythingToFrame(const GameObject* target) {
    std::vector<Vector3> corners;
    return target && RendererBounds(*target, corners).has_value();
}

void TouchCameraController::ChangeGroundHeight(float height, float duration) {
    Init();
    if (!std::isfinite(height)) return;
    groundFrom_ = ground_;
    groundTo_ = height;
    groundElapsed_ = 0.0f;
    groundDuration_ = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    if (groundDuration_ == 0.0f) ground_ = height;
}

void TouchCameraController::DisableCameraMoves(bool disabled) {
    disabled_ = disabled;
}

void TouchCameraController::SetViewOffset(Vector3 offset) {
    Init();
    target_.offset = offset;
}

void TouchCameraController::SetScreenShift(Vector2 pixels) {
    Init();
    target_.shift = pixels;
}

void TouchCameraController::SetFraming(const Framing& f) {
    Init();
    target_.pivot = f.pivot;
    target_.distance = Mathf::Clamp(f.distance, minDistance, maxDistance);
}

void TouchCameraController::SetTopView(bool top) {
    Init();
    if (top == topView_) return;
    topView_ = top;
    if (top) {
        savedYaw_ = target_.yaw;
        savedPitch_ = target_.pitch;
        target_.yaw = NearestWholeTurn(current_.yaw);
        target_.pitch = kTopPitch;
    } else {
        target_.yaw = Unwrap(savedYaw_, current_.yaw);
        target_.pitch = Mathf::Clamp(savedPitch_, minPitch, maxPitch);
    }
    CameraControllerRequests::OnPerspectiveSwitched.Invoke(top);
}

void TouchCameraController::ResetView() {
    Init();
    if (topView_) {
        target_.yaw = NearestWholeTurn(current_.yaw);
        target_.pitch = kTopPitch;
        savedYaw_ = defaultYaw;
        savedPitch_ = defaultPitch;
    } else {
        target_.yaw = Unwrap(defaultYaw, current_.yaw);
        target_.pitch = Mathf::Clamp(defaultPitch, minPitch, maxPitch);
    }
    if (focused_) {
        FocusObject(focused_.get(), focusedVertical_);
    } else {
        target_.pivot = Vector3(defaultPivot.x, 0.0f, defaultPivot.z);
        target_.distance = Mathf::Clamp(defaultDistance, minDistance, maxDistance);
    }
}

void TouchCameraController::Restart() {
    Init();
    focused_ = nullptr;
    focusedVertical_ = false;
    savedYaw_ = defaultYaw;
    savedPitch_ = Mathf::Clamp(defaultPitch, minPitch, maxPitch);
    target_.yaw = topView_ ? 0.0f : savedYaw_;
    target_.pitch = topView_ ? kTopPitch : savedPitch_;
    target_.pivot = Vector3(defaultPivot.x, 0.0f, defaultPivot.z);
    target_.distance = Mathf::Clamp(defaultDistance, minDistance, maxDistance);
    groundFrom_ = groundTo_ = 0.0f;
    SnapToTarget();
}

void TouchCameraController::SnapToTarget() {
    Init();
    current_ = target_;
    groundElapsed_ = groundDuration_;
    ground_ = groundTo_;
    Apply();
}

void TouchCameraController::Apply() {
    Camera* cam = GetComponent<Camera>();
    // Orthographic only once the camera looks straight down, so the turn itself stays 3D.
    const bool ortho = topView_ && current_.pitch >= kTopPitch - 0.5f;
    if (ortho) current_.pitch = kTopPitch;
    const Quaternion rot = Euler(current_.pitch, current_.yaw, 0.0f);
    const Vector3 forward = rot * Vec3::forward;
    Vector3 at = WorldPivot(current_);
    const float tanHalf =
        cam ? std::tan(Mathf::Clamp(cam->fieldOfView, 1.0f, 170.0f) * 0.5f * Mathf::Deg2Rad) : 1.0f;
    // Metres a pixel spans at the pivot: the same in both projections.
    const float metresPerPixel =
        cam && cam->pixelHeight() > 0
            ? 2.0f * current_.distance * tanHalf / static_cast<float>(cam->pixelHeight())
            : 0.0f;
    at += (rot * Vec3::right) * (current_.shift.x * metresPerPixel) +
          (rot * Vec3::up) * (current_.shift.y * metresPerPixel);
    const float standoff = ortho ? std::max(current_.distance, kTopStandoff) : current_.distance;
    transform()->SetRotation(rot);
    transform()->SetPosition(at - forward * standoff);
    if (!cam) return;
    cam->orthographic = ortho;
    // The same ground scale in both projections, so that the switch does not jump.
    cam->orthographicSize = current_.distance * tanHalf;
    cam->nearClipPlane = ortho ? 0.5f : std::max(0.05f, current_.distance * 0.01f);
    cam->farClipPlane = standoff + std::max(2500.0f, current_.distance * 20.0f);
}

}  // namespace engine
