/*
 * Records one open panel at a time: opening turns on the image's raycasts, and closing switches
 * the panel off before forgetting it.
 */
#include "ui/menus/CloseAll.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/menus/UIButton.h"

namespace Tovrin {

void CloseAll::Awake() {
    if (!instance) instance = this;
    image = GetComponent<engine::ui::Image>();
    // Nothing is open yet.
    if (image) image->raycastTarget = false;
}

void CloseAll::ThisPenalOpen(UIButton* penal) {
    OpenPenal = penal;
    if (image) image->raycastTarget = true;
}

void CloseAll::CloseOpenPenal() {
    if (OpenPenal) OpenPenal->itOff();
    OpenPenal = nullptr;
    if (image) image->raycastTarget = false;
}

}  // namespace Tovrin
