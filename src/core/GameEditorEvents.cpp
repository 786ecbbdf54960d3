/*
 * Empties the events of the bus one by one. They are static and outlive any scene, so an event
 * added to the struct needs its own line here.
 */
#include "core/GameEditorEvents.h"

namespace Corvane::Events {

void GameEditorEvents::ClearAll() {
    OnFileLoaded.Clear();
    OnFileSaved.Clear();
    OnScreenShotSaved.Clear();
    OnRequestClearAll.Clear();
    OnRequestRebuildAllOpenings.Clear();
    OnRequestRebuildAllRooms.Clear();
    OnRequestRebuildBuilding.Clear();
    OnRequestRepositionOpenings.Clear();
    OnFileChanged.Clear();
    OnDragEvent.Clear();
    OnRequestButtonAction.Clear();
    OnRequestFloorAction.Clear();
    OnRenderForScreenshot.Clear();
}

}  // namespace Corvane::Events
