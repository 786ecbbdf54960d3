/*
 * Rebuilds an outside area's ground: once the throttle lets the call through and the outline
 * points are gathered, it sets build settings and vertex colour, then generates.
 */
#include "building/OutsideController.h"

#include "core/AppController.h"

namespace Corvane::Designer {

// Null when the space is missing or of another type.
ProceduralOutside* OutsideController::proceduralOutside() const {
    return dynamic_cast<ProceduralOutside*>(proceduralSpace.get());
}

bool OutsideController::Rebuild(bool sendRepositionOpeningsEvent) {
    if (!PassThrottle(sendRepositionOpeningsEvent, true)) return false;
    std::vector<engine::Vector3> points;
    if (!GatherPoints(points)) return false;
    const AppController* app = AppController::Instance;
    proceduralSpace->buildSettings = app ? app->CurrentBuildSettings() : DefaultBuildSettings;
    proceduralSpace->SetSpaceVertexColor(roomCOlor);
    proceduralSpace->Generate(std::move(points));
    return true;
}

}  // namespace Corvane::Designer
