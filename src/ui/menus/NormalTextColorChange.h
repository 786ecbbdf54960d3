/*
 * Plugs a label and two colours into PenalTween, which asks for fadeInColor when switched on and
 * fadeOutColor when switched off.
 */
#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalTween.h"

namespace engine::ui {
class Graphic;
class Text;
}  // namespace engine::ui

namespace Tovrin {

// Tweens a text label's colour.
class NormalTextColorChange : public PenalTween<NormalTextColorChange, &engine::tween::ColorTo> {
  public:
    engine::Color fadeInColor = engine::Color::white();
    engine::Color fadeOutColor = engine::Color::white();
    // A label set beforehand is kept; when empty, the one on this object is used.
    engine::Ref<engine::ui::Text> text;

    void Start() override;

  private:
    friend PenalTween;
    engine::ui::Graphic* Target();
    engine::Color FadeValue(bool on) const { return on ? fadeInColor : fadeOutColor; }
};

}  // namespace Tovrin
