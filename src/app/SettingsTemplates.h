#pragma once

#include "engine/core/GameObject.h"

namespace Tovrin {

// The building settings: a "SettingsButton" chip ("Settings") that opens a side panel sliding in
// from the left over a dimmed "SettingsBackground", and the "SettingsPanel" with a "Close" chip
// and nine rows of label, slider and value, carrying the UIBuildingSettings component. The root
// covers its parent and catches no pointer itself; put it on a canvas, above the plan.
engine::Template BuildingSettingsTemplate();
// Registers the settings templates as resources ("UI/BuildingSettings").
void RegisterSettingsTemplates();

}  // namespace Tovrin
