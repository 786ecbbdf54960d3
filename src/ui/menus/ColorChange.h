#pragma once

#include "engine/math/Math.h"
#include "ui/menus/PenalBehave.h"

namespace engine::ui {
class Image;
}

namespace Tovrin {

// Tweens an image's colour; with effectRayCast the image catches taps only while switched on.
class ColorChange : public PenalBehave {
  public:
    engine::Color fadeInColor = engine::Color::white();
    engine::Color fadeOutColor = engine::Color::white();
    engine::Ref<engine::ui::Image> image;
    bool effectRayCast = false;

    void Awake() override;
    void OnStatusTrue() override;
    void OnStatusFalse() override;

  private:
    void Play(bool on);
};

}  // namespace Tovrin
