#pragma once

#include <string>

#include "ui/menus/UIBaseItem.h"

namespace Corvane::Designer {

// The menu entry of rooms and outside areas.
class UIRoomItem : public UIBaseItem {
  public:
    // A typed width counts as a change of the width slider.
    void OnChangeWidth(const std::string& value);
};

}  // namespace Corvane::Designer
