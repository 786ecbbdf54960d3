#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A picture (a named sprite or a flat colour when it has none), optionally partly filled.
class Image final : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Name of the sprite resource; empty draws a plain rectangle of `color`.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Filled images: 0 at the left / bottom / top for horizontal / vertical / radial.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
