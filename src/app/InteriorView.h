#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TouchCameraController;
}

namespace Tovrin {

// Keeps what the interior camera looks at in the middle of the part of the window that the top
// bar and the catalogue (a panel along the right side, or a sheet along the bottom) leave free,
// as the camera turns.
class InteriorView : public engine::Behaviour {
  public:
    engine::Ref<engine::TouchCameraController> camera;
    engine::Ref<engine::ui::RectTransform> topBar, catalog;

    void LateUpdate() override;

    // The point of the floor (y = 0) seen in the middle of the free part; the camera's pivot
    // when that ray misses the floor.
    engine::Vector3 FloorPointInView() const;

  private:
    // The free part's centre, in window pixels from the bottom left.
    engine::Vector2 FreeCentre() const;
};

}  // namespace Tovrin
