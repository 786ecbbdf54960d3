#pragma once

#include "core/RoofConfig.h"

namespace Corvane::Designer {

// The building settings a building is generated with: one value, copied from the application
// controller when a build starts and handed to every generator, so that a build never sees the
// settings change half-way. Lengths in metres.
struct BuildSettings {
    float wallsHeight = 3.0f;  // storey height
    float doorsHeight = 2.5f;
    float interiorWallThickness = 0.05f;
    float exteriorWallThickness = 0.1f;
    float windowsThickness = 0.06f;
    float doorsThickness = 0.06f;
    int selectedTexture = 0;
    RoofConfig roof;

    bool operator==(const BuildSettings&) const = default;
};

// The shipped defaults; scenes and opened projects may replace them on the controller.
inline constexpr BuildSettings DefaultBuildSettings{};

}  // namespace Corvane::Designer
