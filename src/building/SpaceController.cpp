/*
 * Turns changes of control points, menu settings and global rebuild requests into throttled
 * rebuilds of one space. Init subscribes the handlers, which all lead to the virtual Rebuild, and
 * OnDestroy removes them again. A request that comes too early leaves flags behind, and Update
 * replays it once the delay has passed.
 */
#include "building/SpaceController.h"

#include "building/MathUtils.h"
#include "engine/core/Time.h"

namespace Corvane::Designer {

void SpaceController::Init() {
    if (cpc) {
        cpc->drawPath = true;
        cpc->snapToPathLines = false;
        cpc->OnPathChanged.Add(this, &SpaceController::OnPathChanged);
        cpc->OnControlPointsChanged.Add(this, &SpaceController::OnControlPointsChanged);
        cpc->OnRequestDrawMode.Add(this, &SpaceController::OnRequestDrawMode);
    }
    if (ui) ui->OnChangeSettings.Add(this, &SpaceController::OnChangeSequenceSettings);
    Events::OnRequestRebuildAllRooms.Add(this, &SpaceController::OnRequestRebuildAllRooms);
}

void SpaceController::Build(const DataModel::FloorMapItem& s) {
    seq = s;
    Rebuild(false);
}

void SpaceController::OnChangeSequenceSettings(const DataModel::FloorMapItem& s,
                                               DataModel::FloorMapItemType) {
    seq = s;
    Rebuild(false);
}

void SpaceController::OnRequestDrawMode(bool request) {
    if (ui) ui->ToggleDrawMode(request, true, true);
}

bool SpaceController::PassThrottle(bool sendRepositionOpeningsEvent, bool keepFlag) {
    // With a delay of 0.1 and a last rebuild at 2.00, a request at 2.05 is queued because 2.00 >
    // 1.95, while one at 2.15 passes. As lastRebuild starts at 0, requests in the first moments of
    // engine time are queued as well.
    if (lastRebuild > engine::Time::time - delayBetweenRebuilds) {
        queuedRebuild = true;
        if (keepFlag)
            queuedSendRepositionOpeningsEvent |= sendRepositionOpeningsEvent;
        else
            queuedSendRepositionOpeningsEvent = sendRepositionOpeningsEvent;
        return false;
    }
    if (sendRepositionOpeningsEvent) Events::OnRequestRepositionOpenings();
    lastRebuild = engine::Time::time;
    queuedRebuild = false;
    queuedSendRepositionOpeningsEvent = false;
    return true;
}

bool SpaceController::Rebuild(bool sendRepositionOpeningsEvent) {
    // Without keepFlag the latest queued request decides whether openings are repositioned.
    return PassThrottle(sendRepositionOpeningsEvent, false);
}

bool SpaceController::GatherPoints(std::vector<engine::Vector3>& points) {
    points = cpc ? cpc->GetPointsWorldPositionList() : std::vector<engine::Vector3>{};
    // Looked up on first need and then kept for later rebuilds.
    if (!proceduralSpace) proceduralSpace = GetComponent<ProceduralSpace>();
    if (!proceduralSpace) return false;
    // Fewer than three corners, or corners on one line, enclose no area, so old geometry is
    // cleared instead of left standing.
    if (points.size() < 3 || Maths::MathUtils::PointsAreInLine(points)) {
        proceduralSpace->GenerateEmpty();
        return false;
    }
    return true;
}

void SpaceController::Update() {
    // The call is virtual, so a queued request runs the subclass's full rebuild.
    if (queuedRebuild && lastRebuild < engine::Time::time - delayBetweenRebuilds)
        Rebuild(queuedSendRepositionOpeningsEvent);
}

void SpaceController::OnDestroy() {
    if (ControlPointsController* c = cpc.get()) {
        c->OnPathChanged.Remove(this, &SpaceController::OnPathChanged);
        c->OnControlPointsChanged.Remove(this, &SpaceController::OnControlPointsChanged);
        c->OnRequestDrawMode.Remove(this, &SpaceController::OnRequestDrawMode);
    }
    if (UIBaseItem* entry = ui.get())
        entry->OnChangeSettings.Remove(this, &SpaceController::OnChangeSequenceSettings);
    Events::OnRequestRebuildAllRooms.Remove(this, &SpaceController::OnRequestRebuildAllRooms);
}

}  // namespace Corvane::Designer
