/*
 * Waits for three frame ends, then clicks one tab; `takeIsCatalog` is asked once, after the wait,
 * because asking also clears the flag.
 */
#include "ui/projects/ProjectPenalSelection.h"

#include "ui/menus/UIButton.h"

void ProjectPenalSelection::Start() {
    StartCoroutine(Choose());
}

engine::Coroutine ProjectPenalSelection::Choose() {
    // The tabs' own start-up switches them first.
    for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame{};
    const bool catalog = takeIsCatalog && takeIsCatalog();
    if (Tovrin::UIButton* tab = (catalog ? CatalogPenal : ProjectPenal).get()) tab->ButtonClicked();
}
