#include "building/BuildingController.h"

#include "building/ProceduralRoom.h"
#include "building/RoomController.h"
#include "core/AppController.h"
#include "core/RCLogger.h"
#include "engine/core/Time.h"

namespace Corvane::Designer {

namespace {
bool Leaving(const engine::Component* c) {
    for (const engine::Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyRequested()) return true;
    return c->IsDestroyRequested();
}
}  // namespace

void BuildingController::Start() {
    Events::OnRequestRebuildBuilding.Add(this, &BuildingController::OnRequestRebuildBuilding);
}

void BuildingController::OnDestroy() {
    Events::OnRequestRebuildBuilding.Remove(this, &BuildingController::OnRequestRebuildBuilding);
}

void BuildingController::Update() {
    if (queuedRebuild && lastRebuild < engine::Time::time - delayBetweenRebuilds) Rebuild();
}

void BuildingController::Rebuild() {
    // The preview's storeys are built of rooms too; the live building stays empty meanwhile
    // instead of wrapping them. Leaving the preview shows a floor again, which rebuilds it.
    if (AppController::Instance &&
        AppController::Instance->State() == AppController::States::PreviewBuilding) {
        queuedRebuild = false;
        return;
    }
    if (lastRebuild > engine::Time::time - delayBetweenRebuilds) {
        queuedRebuild = true;
        return;
    }
    lastRebuild = engine::Time::time;
    queuedRebuild = false;
    RCLogger::Log("Rebuild Building", RCLogger::LogCategory::Building);

    if (!proceduralBuilding) proceduralBuilding = GetComponent<ProceduralBuilding>();
    if (!proceduralRoof) proceduralRoof = GetComponent<ProceduralRoofTop>();
    // Rooms on their way out (deleted this frame) and emptied ones, which keep their last
    // corners, no longer count.
    std::vector<ProceduralRoom*> rooms;
    for (ProceduralRoom* r : engine::FindObjectsOfType<ProceduralRoom>())
        if (!Leaving(r) && !r->outlineParts.empty()) rooms.push_back(r);
    if (rooms.empty()) {
        // The last room is gone: so are its shell and roof.
        if (proceduralBuilding) proceduralBuilding->Clear(false, false, true);
        if (proceduralRoof) proceduralRoof->Clear(false, false, true);
        return;
    }
    if (!proceduralBuilding) return;
    const AppController* app = AppController::Instance;
    const BuildSettings settings = app ? app->CurrentBuildSettings() : DefaultBuildSettings;
    proceduralBuilding->buildSettings = settings;
    proceduralBuilding->SetOpenings(RoomController::SceneOpenings());
    proceduralBuilding->DisableCollider();
    proceduralBuilding->Generate(rooms);
    if (!proceduralRoof) return;
    const auto& outer = proceduralBuilding->BuildingContoursOuter();
    if (!outer) return;
    proceduralRoof->buildSettings = settings;
    proceduralRoof->ClearPreviousDrafts();
    proceduralRoof->GenerateFromWalls(*outer, proceduralBuilding->RoomsContours(), false);
    proceduralRoof->DisableCollider();
    proceduralRoof->Render();
}

}  // namespace Corvane::Designer
