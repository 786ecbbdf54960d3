#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalBehave.h"

namespace Tovrin {

// Tweens the object's local scale.
class ScaleChange : public PenalBehave {
  public:
    engine::Vector3 fadeInScale{1.0f};
    engine::Vector3 fadeOutScale{1.0f};

    void OnStatusTrue() override;
    void OnStatusFalse() override;

  private:
    void Play(bool on);
};

}  // namespace Tovrin
