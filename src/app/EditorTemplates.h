#pragma once

#include "engine/core/GameObject.h"

namespace Tovrin {

// The plan editor's control point: a flat round marker in the point materials, a picking
// sphere larger than the marker so that a fingertip finds it, and a "Canvas" holder whose
// "Label" shows the length of the wall that ends at the point.
engine::Template ControlPointTemplate();
// The controller of one drawn item's points: an outline line, the point template, grid
// snapping and the item palette. Its drawer sets what differs between rooms and openings.
engine::Template ControlPointsControllerTemplate();
// The point's info panel: a "Background" that closes it when tapped and a "Content" panel with
// the "Title" and the "TrashBtn" ("Delete"), carrying the ControlPointInfoPopup component.
engine::Template ControlPointInfoPopupTemplate();
// Registers the editor templates as resources ("Editor/ControlPoint_Prefab",
// "Editor/ControlPointsController_Prefab", "Editor/ControlPointInfoPopup").
void RegisterEditorTemplates();

}  // namespace Tovrin
