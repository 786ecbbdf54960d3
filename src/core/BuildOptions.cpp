/*
 * Gives the logging switches their start values from one compile-time constant, so that
 * VEXLO_DEBUG_BUILD flips them together, and passes DEBUG_MODE on to the engine's logger when the
 * component wakes.
 */
#include "core/BuildOptions.h"

#include "engine/core/Debug.h"

namespace Corvane::Designer {

#ifdef VEXLO_DEBUG_BUILD
constexpr bool kDebugBuild = true;
#else
constexpr bool kDebugBuild = false;
#endif

bool BuildOptions::DEBUG_MODE = kDebugBuild;
bool BuildOptions::LOG_FILE_SYSTEM = kDebugBuild;
bool BuildOptions::LOG_SCREENSHOTS = kDebugBuild;
bool BuildOptions::LOG_FLOORMAP = kDebugBuild;
bool BuildOptions::LOG_INTERIOR = kDebugBuild;
bool BuildOptions::LOG_BUILDING = kDebugBuild;

void BuildOptions::Awake() {
    engine::Debug::logEnabled = DEBUG_MODE;
}

}  // namespace Corvane::Designer
