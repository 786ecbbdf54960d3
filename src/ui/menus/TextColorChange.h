#pragma once

#include "ui/menus/NormalTextColorChange.h"

namespace Tovrin {

// The colour tween for rich-text labels; labels are one type here, so it is the plain one.
class TextColorChange : public NormalTextColorChange {};

}  // namespace Tovrin
