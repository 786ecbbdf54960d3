#pragma once

#include "engine/core/GameObject.h"

namespace Tovrin {

// The project browser, built in code in the viewer's look.
//
// One project of the list: its picture, its name (with the rename field and its "OK" over it)
// and the chips "Open", "Rename", "Duplicate", "Share" and "Delete", carrying UISavingItem.
engine::Template ProjectRowTemplate();
// The browser: a "Projects" chip at the bottom left that opens a panel sliding in from the left
// over a dimmed "ProjectsBackground". The panel ("ProjectsPanel", carrying UISaving) has a
// "Close" chip, the project's name field with "Save" and "New project", the "Saved" pill that
// drops in after a save, the search field and the scrolling list of rows, or a note when there
// are none. The root covers its parent and catches no pointer itself: put it on a canvas above
// the other panels and below the popups. The panel finds the scene's serializer when it starts.
engine::Template ProjectBrowserTemplate();
// Registers them as resources ("UI/ProjectBrowser", "UI/ProjectRow").
void RegisterProjectTemplates();

}  // namespace Tovrin
