/*
 * Picks the transform to turn, falling back to this object's own when no rectangle is found.
 */
#include "ui/menus/RotChange.h"

#include "engine/ui/RectTransform.h"

namespace Tovrin {

engine::Transform* RotChange::Target() {
    engine::ui::RectTransform* rect = Found(rectTransform);
    return rect ? rect->transform() : transform();
}

}  // namespace Tovrin
