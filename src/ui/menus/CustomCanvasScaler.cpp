/*
 * Reads the tablet flag once at start, so a flag set later changes nothing; on phones the scaler
 * keeps its own match value.
 */
#include "ui/menus/CustomCanvasScaler.h"

#include "core/RCLogger.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/menus/DeviceTypeResolutionCheck.h"

namespace Tovrin {

using Corvane::Designer::RCLogger;

void CustomCanvasScaler::Start() {
    RCLogger::Log("checking");
    if (!DeviceTypeResolutionCheck::isTab) return;
    RCLogger::Log("is tab");
    if (auto* scaler = GetComponent<engine::ui::CanvasScaler>())
        scaler->matchWidthOrHeight = tabRasio;
}

}  // namespace Tovrin
