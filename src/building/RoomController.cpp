/*
 * Regenerates a room's geometry from its control points and the scene's openings, then requests a
 * rebuild of the building. Rebuild goes through the base class throttle and corner check before it
 * hands settings, openings and colour to the procedural space. The two static scans collect the
 * wall points openings snap onto and the openings to cut.
 */
#include "building/RoomController.h"

#include "core/AppController.h"
#include "editor/OpeningController.h"

namespace Corvane::Designer {

ProceduralRoom* RoomController::proceduralRoom() const {
    // Null both when no space has been found yet and when the space is of another kind.
    return dynamic_cast<ProceduralRoom*>(proceduralSpace.get());
}

void RoomController::Awake() {
    // Openings snap onto room walls; without a menu to answer, the room drawers do.
    if (!ControlPointsController::roomControllers)
        ControlPointsController::roomControllers = &RoomController::SceneRoomControllers;
}

void RoomController::OnDestroy() {
    SpaceController::OnDestroy();
    Events::OnRequestRebuildBuilding();
}

std::vector<ControlPointsController*> RoomController::SceneRoomControllers() {
    std::vector<ControlPointsController*> out;
    for (RoomController* r : engine::FindObjectsOfType<RoomController>())
        if (r->cpc && !r->IsDestroyRequested()) out.push_back(r->cpc.get());
    return out;
}

ProceduralSpace::OpeningList RoomController::SceneOpenings() {
    auto openings = DataModel::MakeList<GenericOpening>();
    for (OpeningController* o : OpeningController::Live()) {
        if (!o->cpc || o->IsDestroyRequested()) continue;
        // An opening drawer with three points adds three openings.
        for (const engine::Vector3& p : o->cpc->GetPointsWorldPositionList())
            openings->push_back(o->MakeOpening(p));
    }
    return openings;
}

bool RoomController::Rebuild(bool sendRepositionOpeningsEvent) {
    // An earlier request for repositioning is never dropped by a later one.
    if (!PassThrottle(sendRepositionOpeningsEvent, true)) return false;
    std::vector<engine::Vector3> points;
    // The throttle has already recorded this rebuild, so stopping here still uses up the delay.
    if (!GatherPoints(points)) return false;
    const AppController* app = AppController::Instance;
    proceduralSpace->buildSettings = app ? app->CurrentBuildSettings() : DefaultBuildSettings;
    proceduralSpace->SetOpenings(SceneOpenings());
    proceduralSpace->SetSpaceVertexColor(roomCOlor);
    // Generation comes after the setters, and the corners are moved out, so points must not be
    // read afterwards.
    proceduralSpace->Generate(std::move(points));
    Events::OnRequestRebuildBuilding();
    return true;
}

}  // namespace Corvane::Designer
