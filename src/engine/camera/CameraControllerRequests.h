#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

// Requests to the touch camera controller, and what it reports back. The controller subscribes;
// anyone may raise. With no controller in the scene the requests do nothing.
struct CameraControllerRequests {
    // Frame the object; with allowVerticalOffset the view may rise above the ground plane.
    static inline Event<GameObject*, bool> OnFocusObject;
    // Move the ground plane the camera works on to `height` over `duration` seconds.
    static inline Event<float, float> OnChangeGroundHeight;
    static inline Event<> OnForcePerspective;
    // true: the user can no longer orbit, pan or zoom; false: they can again.
    static inline Event<bool> OnDisableCameraMoves;
    // Offset applied to the view while a sample plan is shown.
    static inline Event<Vector3> OnSetViewOffset;
    // Raised by the controller when it switched between top and perspective view.
    static inline Event<bool> OnPerspectiveSwitched;
};

}  // namespace engine
