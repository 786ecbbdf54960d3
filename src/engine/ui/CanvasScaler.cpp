/*
 * Computes how many screen pixels an interface unit takes: a fixed factor, or the screen's ratio
 * to a reference resolution, with a lower limit on dense screens.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float byCount = ScreenSizeFactor();
    const float density = Input::screenDensity();
    // With density 3 and minPhysicalUnit 0.5, a unit gets at least 1.5 pixels, even where the
    // screen ratio gives 1.2.
    return density > 1.0f ? std::max(byCount, density * minPhysicalUnit) : byCount;
}

float CanvasScaler::ScreenSizeFactor() const {
    float wRatio = static_cast<float>(Input::screenWidth()) / referenceResolution.x;
    float hRatio = static_cast<float>(Input::screenHeight()) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space makes 0.5 the geometric mean of the two ratios.
            float m = Mathf::Clamp01(matchWidthOrHeight);
            // The cached width ratio starts as NaN, which equals nothing, so the first call
            // computes. Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, which blend to 0, a
            // factor of 1.
            if (wRatio != blend_.wRatio || hRatio != blend_.hRatio || m != blend_.match)
                blend_ = {wRatio, hRatio, m,
                          std::exp2(Mathf::LerpUnclamped(std::log2(wRatio), std::log2(hRatio), m))};
            return blend_.factor;
        }
        case ScreenMatchMode::Expand:
            return std::min(wRatio, hRatio);
        case ScreenMatchMode::Shrink:
            return std::max(wRatio, hRatio);
    }
    return 1.0f;
}

}  // namespace engine::ui
