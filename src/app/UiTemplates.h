#pragma once

#include "engine/core/GameObject.h"

namespace Tovrin {

// The app's alert box: "TitleText", "ContentText", "CancelBtn" and "OkBtn" (each button with
// its "Text" and "Text Highlighted"), fading in and out, in the app's colours.
engine::Template AlertPopupTemplate();
// The hover label: a "Background" with a text, carrying the Tooltip component.
engine::Template TooltipTemplate();
// Registers the interface templates as resources ("AlertPopup", "UI/Tooltip"). Called at start.
void RegisterUiTemplates();

}  // namespace Tovrin
