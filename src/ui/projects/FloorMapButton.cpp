/*
 * Makes a click on the button save and leave for `sceneName` through UISaving, replacing handlers
 * added earlier; without a button or a UISaving nothing happens.
 */
#include "ui/projects/FloorMapButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/projects/UISaving.h"

void FloorMapButton::Start() {
    if (!btn) btn = GetComponent<engine::ui::Button>();
    if (!btn) return;
    btn->onClick.Clear();
    btn->onClick.Add(
        [this] {
            if (auto* saving = Corvane::Designer::UI::UISaving::instance)
                saving->SaveAndExitToScene(sceneName);
        },
        this);
}
