#pragma once

#include "engine/core/Component.h"

namespace Tovrin {

class UIButton;

// Makes the UIButtons below it radio buttons: at most one of them is the selected one.
class ToggleGp : public engine::Behaviour {
  public:
    engine::Ref<UIButton> SelectedButton;
};

}  // namespace Tovrin
