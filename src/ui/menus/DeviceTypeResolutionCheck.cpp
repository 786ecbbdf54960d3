/*
 * Turns the screen's pixel size and density into a diagonal in inches and stores the verdict in a
 * static flag.
 */
#include "ui/menus/DeviceTypeResolutionCheck.h"

#include <cmath>

#include "core/RCLogger.h"
#include "engine/input/Input.h"

namespace Tovrin {

using Corvane::Designer::RCLogger;

void DeviceTypeResolutionCheck::Start() {
    Check(engine::Input::screenWidth(), engine::Input::screenHeight(), screenDpi);
}

// Needs a dpi above zero, which Check tests first. 1600 by 1200 at 200 dpi gives 8 by 6, so 10
// inches.
float DeviceTypeResolutionCheck::DiagonalInches(int width, int height, float dpi) {
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h);
}

bool DeviceTypeResolutionCheck::Check(int width, int height, float dpi) {
    // A screen that reports no density would otherwise measure infinitely large.
    isTab = dpi > 0.0f && DiagonalInches(width, height, dpi) > kTabletInches;
    RCLogger::Log(isTab ? "Device is a tablet." : "Device is a mobile phone.");
    return isTab;
}

}  // namespace Tovrin
