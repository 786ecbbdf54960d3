#pragma once

#include "engine/core/GameObject.h"

namespace Tovrin {

// The options panel of a saved project, carrying OptionMenu: a card in the middle of its parent
// with the project's picture and name and the chips "Rename", "Duplicate", "Share", "Delete" and
// "Close"; "Rename" opens a dialog with the name field, "OK" and "Cancel". The root covers its
// parent, dimming what is under it; it hides itself when made.
engine::Template OptionMenuTemplate();

// Makes the project list's options buttons open the scene's options panel.
void UseOptionMenuForProjects();

}  // namespace Tovrin
