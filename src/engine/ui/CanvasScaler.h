#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine::ui {

// Sets the scale factor of the canvas on its object, so that a layout made for one screen size
// fits others.
class CanvasScaler final : public Behaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize: pixels per unit.
    float scaleFactor = 1.0f;
    // ScaleWithScreenSize: the resolution the layout was made for...
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // ...and 0 to follow the width, 1 the height, in between a geometric blend.
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;
    // ScaleWithScreenSize on a screen denser than a desktop's (a phone, a tablet): a unit is never
    // smaller than this many density-independent pixels, so that what is a fingertip in units
    // stays one under the finger. 0, and a desktop screen, keep the pixel-count scaling alone.
    float minPhysicalUnit = 0.0f;

    // The factor for the current screen size (Input::screenWidth/Height).
    float ComputeScaleFactor() const;

  private:
    // The factor by the screen's pixel count alone.
    float ScreenSizeFactor() const;

    // The blended factor of the last ratios asked for: every rectangle's size asks for it.
    struct Blend {
        float wRatio = std::numeric_limits<float>::quiet_NaN();
        float hRatio = 0.0f;
        float match = 0.0f;
        float factor = 1.0f;
    };
    mutable Blend blend_;
};

}  // namespace engine::ui
