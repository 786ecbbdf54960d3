#pragma once

#include "engine/core/GameObject.h"

namespace Corvane::Designer {
class AppController;
class FloorController;
}  // namespace Corvane::Designer

namespace Tovrin {

// Templates of the procedural building, built in code: a room, an outside area, a door or
// window insert, and a storey container that holds them with the storey's shell and roof.
engine::Template RoomTemplate();
engine::Template OutsideTemplate();
engine::Template OpeningTemplate();
// A storey under `parent` at height y, its floor controller wired to the three templates. The
// storey's shell and roof answer to `app` (looked up in the scene when null).
Corvane::Designer::FloorController* CreateFloorContainer(
    const std::string& name, engine::Transform* parent, float y,
    Corvane::Designer::AppController* app = nullptr);
// Registers the templates as resources ("Room/ProceduralRoom_Prefab", ...).
void RegisterBuildingTemplates();

}  // namespace Tovrin
