#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalTween.h"

namespace engine::ui {
class RectTransform;
}

namespace Tovrin {

// Tweens a rectangle's anchored position.
class PossitionChange : public PenalTween<PossitionChange, &engine::tween::AnchorPosTo> {
  public:
    engine::Vector2 fadeInPosition{0.0f};
    engine::Vector2 fadeOutPosition{0.0f};
    // The rectangle of this object when left empty.
    engine::Ref<engine::ui::RectTransform> rectTransform;

  private:
    friend PenalTween;
    engine::ui::RectTransform* Target();
    engine::Vector2 FadeValue(bool on) const { return on ? fadeInPosition : fadeOutPosition; }
};

}  // namespace Tovrin
