#pragma once

#include "engine/core/Component.h"

namespace Tovrin {

// Decides once per run whether the screen is a tablet's (a diagonal above 7 inches).
class DeviceTypeResolutionCheck : public engine::Behaviour {
  public:
    static constexpr float kTabletInches = 7.0f;

    static inline bool isTab = false;
    // Dots per inch of the screen, set by the platform; 0 when it is not known.
    static inline float screenDpi = 0.0f;

    void Start() override;

    static float DiagonalInches(int width, int height, float dpi);
    // Sets isTab from the screen; an unknown dpi keeps the phone layout.
    static bool Check(int width, int height, float dpi);
};

}  // namespace Tovrin
