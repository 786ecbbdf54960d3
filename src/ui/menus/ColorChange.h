#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalTween.h"

namespace engine::ui {
class Graphic;
class Image;
}  // namespace engine::ui

namespace Tovrin {

// Tweens an image's colour; with effectRayCast the image catches taps only while switched on.
class ColorChange : public PenalTween<ColorChange, &engine::tween::ColorTo> {
  public:
    engine::Color fadeInColor = engine::Color::white();
    engine::Color fadeOutColor = engine::Color::white();
    engine::Ref<engine::ui::Image> image;
    bool effectRayCast = false;

    void Awake() override;

  private:
    friend PenalTween;
    engine::ui::Graphic* Target();
    engine::Color FadeValue(bool on) const { return on ? fadeInColor : fadeOutColor; }
    void Switched(engine::ui::Graphic& target, bool on);
};

}  // namespace Tovrin
