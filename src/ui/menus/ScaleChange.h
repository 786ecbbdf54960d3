/*
 * Gives PenalTween the object's own transform and the two scales it moves between.
 */
#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalTween.h"

namespace Tovrin {

// Tweens the object's local scale.
class ScaleChange : public PenalTween<ScaleChange, &engine::tween::ScaleTo> {
  public:
    engine::Vector3 fadeInScale{1.0f};
    engine::Vector3 fadeOutScale{1.0f};

  private:
    // PenalTween calls the private Target and FadeValue below, so it needs access.
    friend PenalTween;
    engine::Transform* Target() { return transform(); }
    engine::Vector3 FadeValue(bool on) const { return on ? fadeInScale : fadeOutScale; }
};

}  // namespace Tovrin
