#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Overrides the size a layout group gives a child (values below 0 are unset), or takes the
// child out of the layout.
class LayoutElement : public Behaviour {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

}  // namespace engine::ui
