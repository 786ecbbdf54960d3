#pragma once

#include "data/FloorMapRecords.h"
#include "engine/core/GameObject.h"

namespace Tovrin {

// The plan editor's menus, built in code in the viewer's look.
//
// The menu entry of one item type: a card with the item's name, its buttons "Draw", "Hide",
// "Isolate", "Copy", "Flip H", "Flip V" and "Delete", and for doors, windows and openings the
// sliders and toggles of their parameters, starting at the values a new item of that type
// gets.
engine::Template MenuEntryTemplate(Corvane::Designer::DataModel::FloorMapItemType type);
// The floor-map menu: a panel along the right side of its parent (a canvas), or along its bottom
// on a tall screen (FloorMapMenuPlacement), with the create
// buttons "Room", "Outside", "Door", "Window" and "Opening", the "Done" button that leaves draw
// mode, the name of the item being drawn and the scrolling list of entries. It carries the
// MyUIFloorMapMenu that the serializer addresses; it finds the scene's serializer when made, so
// make it after the serializer. `topInset` leaves that many interface units free above it (for
// a top bar).
engine::Template FloorMapMenuTemplate(float topInset = 0.0f);
// Registers them as resources ("Editor/FloorMapMenu", "Editor/UIItem_Room", ...).
void RegisterMenuTemplates();

}  // namespace Tovrin
