#pragma once

#include "engine/core/GameObject.h"

namespace Tovrin {

// The dialogs and pieces of starting and naming work, in the viewer's look.
//
// The naming dialog of a drawn item: a dimmed screen with a card holding the title, the field
// with the item's name, "Cancel" and the confirm button (named "OK", labelled "CREATE ROOM" and
// the like). It carries CompoName, which links itself to the floor-map menu and the entries
// when made. Place it over the editor's canvas, after the menu, so that it covers it.
engine::Template CompoNameTemplate();
// Registers the templates as resources ("UI/CompoName", ...).
void RegisterCatalogTemplates();

}  // namespace Tovrin
