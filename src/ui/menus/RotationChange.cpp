/*
 * Turns the assigned rectangle's transform, or this object's own when none is assigned.
 */
#include "ui/menus/RotationChange.h"

#include "engine/ui/RectTransform.h"

namespace Tovrin {

engine::Transform* RotationChange::Target() {
    return rectTransform ? rectTransform->transform() : transform();
}

}  // namespace Tovrin
