#pragma once

#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

struct Bounds;
class Camera;
class GameObject;

// Looks at a plan and its building from around a pivot on a ground plane. Sits on the camera
// object and moves it; the Camera on the same object gets its projection from here.
//
// Perspective view: one finger or the left button orbits, two fingers or the right (or middle)
// button pan, a pinch or the wheel zooms. Top view: looking straight down with an orthographic
// projection (x to the right, z up); one finger or the left button pans, as the plan cannot be
// orbited from straight above (unless primaryPointerPansTopView is off). Pointers that go down over
// the interface are ignored until they are lifted, and after a two-finger gesture the last finger
// does nothing until all are lifted. The view follows gestures and requests smoothly.
//
// Obeys CameraControllerRequests from Start until it is destroyed, and raises
// OnPerspectiveSwitched(true) when it turns to the top view, (false) when it turns back, at the
// moment of the switch (before the view has finished turning).
class TouchCameraController : public Behaviour {
  public:
    // The perspective view it starts with and returns to on ResetView.
    float defaultYaw = 30.0f;    // degrees about the vertical; 0 looks along +z
    float defaultPitch = 40.0f;  // degrees below the horizon
    float defaultDistance = 30.0f;
    Vector3 defaultPivot{0.0f};  // x and z on the ground plane
    bool startInTopView = false;
    // In the top view, one finger or the left button pan. Off, they are left to whatever draws
    // on the plan, and the view pans with two fingers or the right or middle button only.
    bool primaryPointerPansTopView = true;

    float minDistance = 2.0f;
    float maxDistance = 250.0f;
    float minPitch = 8.0f;
    float maxPitch = 88.0f;
    // Degrees of orbit for a drag over the whole screen height.
    float orbitDegreesPerScreen = 240.0f;
    // Fraction by which one wheel notch brings the camera closer.
    float wheelZoomStep = 0.12f;
    // How quickly the view catches up, per second.
    float smoothing = 14.0f;
    // Room around a focused object (1: touching the edges of the view).
    float focusMargin = 1.15f;
    // At most this share of the view, along the axis it fills most, is taken by a focused object
    // (0: only the margin counts). Seen in perspective, an object's near side looms larger than
    // its far side, so a margin alone frames it smaller on one screen shape than on another.
    float focusFill = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Requests; CameraControllerRequests reach the same functions.
    // Frames the object's renderers; with allowVerticalOffset the pivot rises to their centre,
    // otherwise it stays on the ground plane. A null object is ignored.
    void FocusObject(GameObject* target, bool allowVerticalOffset);
    // Whether the object has anything FocusObject could frame: renderers with something to show.
    static bool HasAnythingToFrame(const GameObject* target);
    // Moves the ground plane (and the pivot with it) to `height` over `duration` seconds,
    // eased; at once for a duration of 0.
    void ChangeGroundHeight(float height, float duration);
    void ForcePerspective() { SetTopView(false); }
    void DisableCameraMoves(bool disabled);
    // Shifts the whole view by `offset` (world units) until another offset is set.
    void SetViewOffset(Vector3 offset);
    // Shifts what the view looks at by `pixels` of the screen (x right, y up) at every distance
    // and angle: the middle of the part of the window that panels leave free.
    void SetScreenShift(Vector2 pixels);

    // Where the view is heading to look and from how far, without its angles: what a view
    // keeps to come back to as it was.
    struct Framing {
        Vector3 pivot{0.0f};
        float distance = 1.0f;
    };
    Framing framing() const { return {target_.pivot, target_.distance}; }
    void SetFraming(const Framing& f);

    void SetTopView(bool top);
    void SwitchPerspective() { SetTopView(!topView_); }
    bool isTopView() const { return topView_; }
    // Back to the default angles, framing the last focused object if it still exists.
    void ResetView();
    // Back to the view it started with, shown at once and forgetting what it framed: the default
    // pivot, distance and angles (the 3D angles the top view returns to too) on the ground at 0.
    // Whether it looks from the top, the view offset and the screen shift stay.
    void Restart();
    // Ends the smoothing: the view jumps to where it was heading.
    void SnapToTarget();

    bool cameraMovesDisabled() const { return disabled_; }
    // The ground plane's height now (during an animation, part of the way).
    float groundHeight() const { return ground_; }
    float targetGroundHeight() const { return groundTo_; }
    // The point looked at now, in world space, offset included.
    Vector3 pivot() const;
    float yaw() const { return current_.yaw; }
    float pitch() const { return current_.pitch; }
    float distance() const { return current_.distance; }
    float targetDistance() const { return target_.distance; }

  private:
    struct Pose {
        Vector3 pivot{0.0f};  // x, z on the ground; y: height above the ground
        float yaw = 0.0f;
        float pitch = 0.0f;
        float distance = 1.0f;
        Vector3 offset{0.0f};
        Vector2 shift{0.0f};
    };

    void HandleMouse();
    void HandleTouches();
    void Orbit(Vector2 delta);
    // Moves the view so that the ground point under `from` comes under `to`.
    void Pan(Vector2 from, Vector2 to);
    void Zoom(float factor);
    bool PointerOverInterface(int pointerId) const;
    bool GroundPoint(Vector2 screen, Vector3& out) const;
    Vector3 WorldPivot(const Pose& p) const;
    // The distance from `at` at which all `points` fit the view with the current angles.
    float FitDistance(const std::vector<Vector3>& points, const Vector3& at) const;
    // The share of the view the points take from `distance`, along the axis they fill most.
    float FillAt(const std::vector<Vector3>& points, const Vector3& at, float distance) const;
    // The nearest distance from `near` on at which the points fill at most focusFill.
    float DistanceForFill(const std::vector<Vector3>& points, const Vector3& at, float near) const;
    void Apply();
    // Sets the starting pose from the fields, once: requests may come before Awake (Awake waits
    // while a scene or a template is being built).
    void Init();

    bool initialised_ = false;
    Pose target_;
    Pose current_;
    bool topView_ = false;
    float savedYaw_ = 0.0f;
    float savedPitch_ = 0.0f;
    bool disabled_ = false;

    float ground_ = 0.0f;
    float groundFrom_ = 0.0f;
    float groundTo_ = 0.0f;
    float groundElapsed_ = 0.0f;
    float groundDuration_ = 0.0f;

    Ref<GameObject> focused_;
    bool focusedVertical_ = false;
    bool subscribed_ = false;

    int mouseButton_ = -1;
    bool mouseOverInterface_ = false;
    Vector2 lastMouse_{0.0f};
    std::set<int> ignoredFingers_;
    bool multiTouch_ = false;
};

}  // namespace engine
