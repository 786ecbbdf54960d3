/*
 * Supplies the rectangle to move; when none is found, PenalTween starts no tween.
 */
#include "ui/menus/PossitionChange.h"

#include "engine/ui/RectTransform.h"

namespace Tovrin {

engine::ui::RectTransform* PossitionChange::Target() {
    return Found(rectTransform);
}

}  // namespace Tovrin
