#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalBehave.h"

namespace engine::ui {
class RectTransform;
}

namespace Tovrin {

// Tweens a rectangle's anchored position.
class PossitionChange : public PenalBehave {
  public:
    engine::Vector2 fadeInPosition{0.0f};
    engine::Vector2 fadeOutPosition{0.0f};
    // The rectangle of this object when left empty.
    engine::Ref<engine::ui::RectTransform> rectTransform;

    void OnStatusTrue() override;
    void OnStatusFalse() override;

  private:
    void Play(bool on);
};

}  // namespace Tovrin
