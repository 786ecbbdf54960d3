#pragma once

#include "engine/core/Event.h"

namespace Corvane::Designer::Cameras {

// Button actions for the touch camera controller; the controller subscribes, buttons and the
// editor raise them.
struct CameraEvents {
    enum class CameraAction {
        SwitchPerspective = 0,
        DisableCameraMoves = 1,
        Help = 2,
        ResetCamera = 3,
        ForcePerspective = 4,
    };
    static inline engine::Event<CameraAction, bool> OnRequestButtonAction;
};

}  // namespace Corvane::Designer::Cameras
