#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Corvane::Designer::Cameras {

// Turns the first-person view by dragging: the object turns about the vertical (yaw) and its
// first child, the camera, up and down (pitch, kept within minYAngle..maxYAngle). A finger or a
// mouse button that went down over the interface (the stick) does not turn the view.
class CameraController : public engine::Behaviour {
  public:
    // Degrees per pixel of drag.
    float sensitivity = 2.0f;
    float minYAngle = -80.0f;
    float maxYAngle = 80.0f;
    float xRotation = 0.0f;
    float yRotation = 0.0f;

    void Update() override;
    // Turns by a drag of `delta` pixels and applies the angles.
    void Turn(engine::Vector2 delta);
    void Apply();

  private:
    // The finger that turns the view: the first that went down outside the interface, or -2.
    int finger_ = -2;
    bool mouseLooking_ = false;
    engine::Vector2 lastMouse_{0.0f};
};

}  // namespace Corvane::Designer::Cameras
