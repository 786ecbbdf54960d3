/*
 * Looks up the label to tween on this object whenever none is set.
 */
#include "ui/menus/NormalTextColorChange.h"

#include "engine/ui/Text.h"

namespace Tovrin {

void NormalTextColorChange::Start() {
    Found(text);
}

engine::ui::Graphic* NormalTextColorChange::Target() {
    return Found(text);
}

}  // namespace Tovrin
