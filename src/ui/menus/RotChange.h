#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalTween.h"

namespace engine::ui {
class RectTransform;
}

namespace Tovrin {

// Turns a rectangle in the screen's plane (about the axis facing the viewer), in degrees.
class RotChange : public PenalTween<RotChange, &engine::tween::LocalRotateTo> {
  public:
    float fadeInAngle = 0.0f;
    float fadeOutAngle = 0.0f;
    // The rectangle of this object when left empty.
    engine::Ref<engine::ui::RectTransform> rectTransform;

  private:
    friend PenalTween;
    engine::Transform* Target();
    engine::Vector3 FadeValue(bool on) const {
        return {0.0f, 0.0f, on ? fadeInAngle : fadeOutAngle};
    }
};

}  // namespace Tovrin
