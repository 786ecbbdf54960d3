#pragma once

#include "engine/core/GameObject.h"

namespace Tovrin {

// The plan editor's control point: a flat round marker in the point materials, a picking
// sphere larger than the marker so that a fingertip finds it, and a "Canvas" holder whose
// "Label" shows the length of the wall that ends at the point.
engine::Template ControlPointTemplate();
// The control-point controller of one drawn item: its points, and its outline drawn flat on the
// ground in the item's palette colour.
engine::Template ControlPointsControllerTemplate();
// The same with the floor-plan screen's controller: one-finger taps and drags, the left button
// acting as a finger, a selected point with a delete button.
engine::Template ControlPointsControllerFor2dTemplate();
// The point's info panel: a "Background" that closes it when tapped and a "Content" panel with
// the "Title" and the "TrashBtn" ("Delete"), carrying the ControlPointInfoPopup component.
engine::Template ControlPointInfoPopupTemplate();
// Registers the editor templates as resources ("Editor/ControlPoint_Prefab",
// "Editor/ControlPointsController_Prefab", "Editor/ControlPointInfoPopup").
void RegisterEditorTemplates();

}  // namespace Tovrin
