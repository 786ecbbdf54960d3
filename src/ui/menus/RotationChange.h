/*
 * Gives PenalTween a transform and two full Euler rotations, one for each switch state.
 */
#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalTween.h"

namespace engine::ui {
class RectTransform;
}

namespace Tovrin {

// Tweens the object's rotation to Euler angles (degrees).
class RotationChange : public PenalTween<RotationChange, &engine::tween::RotateTo> {
  public:
    engine::Vector3 fadeInRotation{0.0f};
    engine::Vector3 fadeOutRotation{0.0f};
    // When empty, this object's own transform is turned.
    engine::Ref<engine::ui::RectTransform> rectTransform;

  private:
    friend PenalTween;
    engine::Transform* Target();
    engine::Vector3 FadeValue(bool on) const { return on ? fadeInRotation : fadeOutRotation; }
};

}  // namespace Tovrin
