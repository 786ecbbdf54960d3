#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalTween.h"

namespace engine::ui {
class Graphic;
class Image;
}  // namespace engine::ui

namespace Tovrin {

// A panel effect that fades the colour of an element's soft shadow (the shadow image on the
// same object): in from fadeOutColor to fadeInColor when switched on, out the other way when
// switched off, each from its own starting colour.
class ChangeShadow : public PenalTween<ChangeShadow, &engine::tween::ColorTo> {
  public:
    engine::Color fadeInColor{0.0f, 0.0f, 0.0f, 0.25f};
    engine::Color fadeOutColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::ui::Image> shadow;

    void Start() override;

  private:
    friend PenalTween;
    engine::ui::Graphic* Target();
    engine::Color FadeValue(bool on) const { return on ? fadeInColor : fadeOutColor; }
    void Switched(engine::ui::Graphic& target, bool on);
};

}  // namespace Tovrin
