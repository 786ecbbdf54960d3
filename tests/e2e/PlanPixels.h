#pragma once

#include <cstdio>
#include <string>

// Where a new plan's points lie in the 1280 x 800 window.
namespace e2e {

// The editor opens a new plan straight from above: 800 / (2 * 20 * tan 22.5 degrees) window
// pixels a metre, the plan's origin in the middle of the part that the 76-pixel top bar and the
// 380-pixel menu panel leave free.
constexpr double kPixelsPerMetre = 48.28427;
constexpr double kOriginX = 450.0, kOriginY = 438.0;

// The window point "x y" (rows from the top) of the plan point (x, z), for a replay's tap.
inline std::string Pixel(double x, double z) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", kOriginX + x * kPixelsPerMetre,
                  kOriginY - z * kPixelsPerMetre);
    return text;
}

}  // namespace e2e
