#pragma once

#include "ui/menus/PenalTween.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Tovrin {

// The canvas group's alpha among the overloads of FadeTo.
inline constexpr engine::tween::Tween (*kFadeGroupTo)(engine::ui::CanvasGroup*, float,
                                                      float) = &engine::tween::FadeTo;

// Fades a canvas group in (usable) and out (letting taps through).
class ColorChangeCanva : public PenalTween<ColorChangeCanva, kFadeGroupTo> {
  public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void Start() override;

  private:
    friend PenalTween;
    engine::ui::CanvasGroup* Target();
    float FadeValue(bool on) const { return on ? 1.0f : 0.0f; }
    void Switched(engine::ui::CanvasGroup& target, bool on);
};

}  // namespace Tovrin
