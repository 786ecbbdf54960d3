#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Root of a user-interface tree; disabling it hides the whole tree.
class Canvas : public Behaviour {
  public:
    int sortingOrder = 0;
};

}  // namespace engine::ui
