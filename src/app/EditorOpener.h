#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class TouchCameraController;
}

namespace Tovrin {

// Opens in the project editor what the start screen asked for (EditorRequest::Pending), once the
// project browser has started, and frames the plan.
class EditorOpener : public engine::Behaviour {
  public:
    engine::Ref<engine::TouchCameraController> camera;
    // What the camera frames: the editor's root.
    engine::Ref<engine::GameObject> plan;

    void Start() override;
};

}  // namespace Tovrin
