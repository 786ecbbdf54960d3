#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace Corvane::Designer {

// On the camera that takes thumbnails and screenshots: the scene's fog is off while it draws
// (when enabled), and the screenshot hook is raised around its drawing (always: thumbnails
// rely on it).
class CameraNoFog : public engine::Behaviour {
  public:
    void Awake() override;
    void OnDestroy() override;

    void OnPreRender();
    void OnPostRender();

  private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace Corvane::Designer
