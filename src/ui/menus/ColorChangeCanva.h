#pragma once

#include "ui/menus/PenalBehave.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Tovrin {

// Fades a canvas group in (usable) and out (letting taps through).
class ColorChangeCanva : public PenalBehave {
  public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void Start() override;
    void OnStatusTrue() override;
    void OnStatusFalse() override;

  private:
    void Play(bool on);
};

}  // namespace Tovrin
