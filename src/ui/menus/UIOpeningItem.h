#pragma once

#include <string>

#include "ui/menus/UIBaseItem.h"

namespace Corvane::Designer {

// The menu entry of doors, windows and plain openings.
class UIOpeningItem : public UIBaseItem {
  public:
    // A typed width counts as a change of the width slider.
    void OnChangeWidth(const std::string& value);
};

}  // namespace Corvane::Designer
