#pragma once

#include "engine/core/Component.h"

namespace Corvane::Designer {

// Build switches for logging and debug keys. All off in a release build; a build configured with
// VEXLO_DEBUG_BUILD turns them all on. They are not changed while the program runs (tests set
// them to check the logger).
class BuildOptions : public engine::Behaviour {
  public:
    static bool DEBUG_MODE;
    static bool LOG_FILE_SYSTEM;
    static bool LOG_SCREENSHOTS;
    static bool LOG_FLOORMAP;
    static bool LOG_INTERIOR;
    static bool LOG_BUILDING;

    // Switches the platform's own logger on or off with DEBUG_MODE.
    void Awake() override;
};

}  // namespace Corvane::Designer
