#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace Tovrin {

// An effect a UIButton plays when it is switched: this base shows its object when switched on
// and hides it when switched off. Subclasses tween a property instead, with the "in" time and
// ease when switched on and the "out" ones when switched off.
class PenalBehave : public engine::Behaviour {
  public:
    float fadeInTime = 0.3f;
    float fadeOutTime = 0.25f;
    engine::tween::Ease fadeInEase = engine::tween::Ease::InSine;
    engine::tween::Ease fadeOutEase = engine::tween::Ease::OutSine;

    virtual void OnStatusTrue();
    virtual void OnStatusFalse();
};

}  // namespace Tovrin
