/*
 * Gives the fade its target, the shadow image, and sets the colour it starts from at each switch.
 */
#include "view/ChangeShadow.h"

#include "engine/ui/Image.h"

namespace Tovrin {

void ChangeShadow::Start() {
    Found(shadow);
}

engine::ui::Graphic* ChangeShadow::Target() {
    return Found(shadow);
}

void ChangeShadow::Switched(engine::ui::Graphic& target, bool on) {
    target.color = on ? fadeOutColor : fadeInColor;
}

}  // namespace Tovrin
