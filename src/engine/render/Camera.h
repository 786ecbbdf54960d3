#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/geometry/Bounds.h"
#include "engine/geometry/Ray.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Texture2D;

// What a camera clears before it draws.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view into the scene from its object's transform: it looks along the object's +z with +y up
// (left-handed, like the world). A top view of a plan (the camera looking down with its up along
// +z) shows world x to the right and world z upwards on screen.
//
// Screen points are pixels with the origin at the bottom left, y up (as Input reports them);
// viewport points are the same in 0..1. The z of a screen or viewport point is the distance in
// front of the camera along its forward axis, in world units.
//
// The math works without GL; only RenderToTexture needs a context.
class Camera : public Behaviour {
  public:
    bool orthographic = false;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    // Half the visible height in world units (orthographic).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Layers drawn: bit n set draws objects on layer n.
    int cullingMask = ~0;
    // Cameras draw in increasing depth order; a higher one draws over a lower one.
    float depth = 0.0f;

    // Raised just before and just after this camera draws (fog switches, screenshot hooks).
    Event<> onPreRender;
    Event<> onPostRender;

    Camera();
    ~Camera() override;

    // The enabled, active camera tagged "MainCamera"; else the first enabled, active camera;
    // else null.
    static Camera* main();
    // Enabled, active cameras in depth order (stable for equal depths).
    static std::vector<Camera*> allCameras();

    // Size of what the camera draws into: the target while rendering to one, else the screen
    // (Input::screenWidth/Height). Never below 1.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Overrides the target size (offscreen rendering); 0 x 0 goes back to the screen size.
    void SetTargetSize(int width, int height);
    Vector2Int targetSize() const { return {targetWidth_, targetHeight_}; }

    // World to camera space (+z forward, left-handed); the object's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // Camera space to GL clip space: the near plane maps to z = -1, the far plane to +1.
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Ray from the camera through a screen point (z ignored). A perspective ray starts at the
    // camera; an orthographic ray starts on the near plane; both point into the scene.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    // Pixels of a world point, z = its depth in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The world point at screen (x, y) and depth z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    // Moves and turns the camera to look along `direction` at the box and sets the orthographic
    // size or the distance so that the whole box fits in view with `margin` (1 = touching the
    // edges). Near and far planes are set around the box. For thumbnails of an object.
    void FrameBounds(const Bounds& box, const Vector3& direction, float margin = 1.1f);

    // Draws the scene into a new width x height picture (row 0 at the bottom), offscreen. Uses
    // the current GL context, or the headless one made on demand. Null when no GL context can be
    // made or the size is not positive. With `onlyUnder`, draws only that object's subtree.
    std::shared_ptr<Texture2D> RenderToTexture(int width, int height,
                                               const GameObject* onlyUnder = nullptr);

  private:
    int targetWidth_ = 0;
    int targetHeight_ = 0;
};

}  // namespace engine
