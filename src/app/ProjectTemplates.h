#pragma once

#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
}

namespace Corvane::Designer::UI {
class UISaving;
}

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
// The "Projects" chip that opens the browser.
engine::ui::Button* ProjectsChip(engine::Transform* parent);
// The browser's list filling a page (the start screen's "My projects"), in a column as wide as
// the panel: the open project's name field with "Save", the search field and the scrolling list
// of rows, or a note when there are none. Returns the part with the name field, for the caller to
// show only while a project is open.
engine::GameObject* FillProjectsPage(engine::Transform* page,
                                     Corvane::Designer::UI::UISaving& browser);
// Registers them as resources ("UI/ProjectBrowser", "UI/ProjectRow").
void RegisterProjectTemplates();

}  // namespace Tovrin
