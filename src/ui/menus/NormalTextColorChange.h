#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalBehave.h"

namespace engine::ui {
class Text;
}

namespace Tovrin {

// Tweens a text label's colour.
class NormalTextColorChange : public PenalBehave {
  public:
    engine::Color fadeInColor = engine::Color::white();
    engine::Color fadeOutColor = engine::Color::white();
    engine::Ref<engine::ui::Text> text;

    void Start() override;
    void OnStatusTrue() override;
    void OnStatusFalse() override;

  private:
    void Play(bool on);
};

}  // namespace Tovrin
