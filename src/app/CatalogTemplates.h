#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Tovrin {

// The dialogs and pieces of starting and naming work, in the viewer's look.
//
// The naming dialog of a drawn item: a dimmed screen with a card holding the title, the field
// with the item's name, "Cancel" and the confirm button (named "OK", labelled "CREATE ROOM" and
// the like). It carries CompoName, which links itself to the floor-map menu and the entries
// when made. Place it over the editor's canvas, after the menu, so that it covers it.
engine::Template CompoNameTemplate();
// One card of the sample catalogue for the built-in sample `sample` ("Studio Flat"): its
// picture from the built-in thumbnails and its name, the whole card a button labelled with the
// name. It carries JsonLoadAndClose; a tap opens the sample in the editor as a catalogue plan,
// which the editor offers to keep as a project.
engine::Template CatalogCardTemplate(const std::string& sample);
// The sample catalogue, filling its parent (a canvas, or a page of the start tabs) below
// `topInset` interface units: the heading "Sample homes" over a scrolling grid with one card per
// sample in "EmbeddedFloorMaps", and the CatalogManager with its rename panel ("Name your
// project", the name field, "Cancel" and "Open"), which dims the whole parent.
engine::Template CatalogTemplate(float topInset = 0.0f);
// The start wizard: a dimmed screen with a card offering "New project" and "Open project"; a tap
// beside the card closes it. It carries WizardPopup, starts hidden and is shown by the project
// browser (its start and create actions).
engine::Template WizardPopupTemplate();
// The length field of a wall: a dimmed screen with a card holding "Wall length", the number
// field, a line for the message that refuses a bad length, "Cancel" and "Set length"; a tap
// beside the card closes it. It carries WallLengthPopup, which the point controllers open when a
// length label is tapped. Place it over the editor's canvas, after the menu.
engine::Template WallLengthPopupTemplate();
// The start screen's tabs "Sample homes" and "My projects" along the top of their parent, each
// showing its page below them: "CatalogPage" holds the catalogue, "ProjectsPage" is left empty
// for the project list. It carries ProjectPenalSelection, which picks the tab once the screen
// has settled.
engine::Template StartTabsTemplate();
// The project editor's way out, carrying Navigation: the accent chip "Add as project" with its top
// left corner at `chipCorner` (interface units from the parent's top left), shown while the plan
// is a catalogue sample not yet kept, and its dialog "Add as project" with the name field,
// "Cancel", "Add" and, when offered on leaving, "Leave without adding". Place it over the
// editor's canvas after the panels.
engine::Template NavigationTemplate(engine::Vector2 chipCorner);
// Registers the templates as resources ("UI/CompoName", "UI/Catalog", "UI/WizardPopup",
// "UI/WallLengthPopup", "UI/StartTabs").
void RegisterCatalogTemplates();

}  // namespace Tovrin
