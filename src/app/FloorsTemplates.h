#pragma once

#include "engine/core/GameObject.h"

namespace Corvane::Designer {
class FloorMapReader;
}

namespace Tovrin {

// The floors menu, built in code in the viewer's look.
//
// One floor of the list: a card with the floor's thumbnail and name and its buttons "Edit"
// (show this floor in the editor), "Copy", "Delete" (asks first), "Up" and "Down". Each button
// is also named after its floor ("Edit Ground Floor", "Delete 2nd Floor"), so that a script can
// press the one of a given floor.
engine::Template FloorRowTemplate();
// The floors menu: a "Floors" chip at the top left, `topInset` units under the top edge (below
// a top bar), that slides in a panel from the left over a dimmed "FloorsBackground", with the
// current floor's name, "Add floor", "Preview" (enter or leave the preview of the whole
// building), "Close" and the list of floors, top floor first. While the building is previewed,
// "Exit preview", "Floor up" and "Floor down" stand under the chip. The root covers its parent and
// catches no pointer itself; put it on a canvas above the plan. The UIFloorsMenu on "FloorsPanel"
// still needs its finalBuilding, autoSave and currentFileName from the scene.
engine::Template FloorsMenuTemplate(float topInset = 0.0f);
// The building of the preview: an object "FinalBuilding" under `parent` with the reader that
// builds each floor of the saved plan in one of the app's storeys, stacked under it.
Corvane::Designer::FloorMapReader* CreateFinalBuilding(engine::Transform* parent = nullptr);
// Registers both templates as resources ("UI/FloorsMenu", "UI/FloorRow").
void RegisterFloorsTemplates();

}  // namespace Tovrin
