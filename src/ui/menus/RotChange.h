#pragma once

#include "ui/menus/PenalBehave.h"

namespace engine::ui {
class RectTransform;
}

namespace Tovrin {

// Turns a rectangle in the screen's plane (about the axis facing the viewer), in degrees.
class RotChange : public PenalBehave {
  public:
    float fadeInAngle = 0.0f;
    float fadeOutAngle = 0.0f;
    // The rectangle of this object when left empty.
    engine::Ref<engine::ui::RectTransform> rectTransform;

    void OnStatusTrue() override;
    void OnStatusFalse() override;

  private:
    void Play(bool on);
};

}  // namespace Tovrin
