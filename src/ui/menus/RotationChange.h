#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalBehave.h"

namespace engine::ui {
class RectTransform;
}

namespace Tovrin {

// Tweens the object's rotation to Euler angles (degrees).
class RotationChange : public PenalBehave {
  public:
    engine::Vector3 fadeInRotation{0.0f};
    engine::Vector3 fadeOutRotation{0.0f};
    engine::Ref<engine::ui::RectTransform> rectTransform;

    void OnStatusTrue() override;
    void OnStatusFalse() override;

  private:
    void Play(bool on);
};

}  // namespace Tovrin
