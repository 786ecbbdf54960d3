#pragma once

#include "engine/core/GameObject.h"

namespace Corvane::Designer {
class AppController;
}

namespace Tovrin {

// The plan editor's drawers, built in code: a room (with its name and area on the plan) and an
// outside area that carry their generators and drawer, an opening group whose children are the
// door or window inserts with their marks on the plan, and the live building (shell, roof and
// the controller that rebuilds them).
engine::Template RoomDrawerTemplate();
engine::Template OutsideDrawerTemplate();
engine::Template OpeningDrawerTemplate();
// One insert of an opening group: the door or window, and its mark on the plan.
engine::Template PlanOpeningTemplate();
// The shell and roof answer to `app` (looked up in the scene when null).
engine::Template EditorBuildingTemplate(Corvane::Designer::AppController* app = nullptr);
// Registers them as resources ("Editor/RoomController_Prefab", ...).
void RegisterDrawerTemplates();

}  // namespace Tovrin
