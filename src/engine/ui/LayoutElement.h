#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Overrides the size a layout group gives a child (values below 0 are unset), or takes the
// child out of the layout. A flexible child takes a share of the room left along a row or column
// whose size the group controls, in proportion to its flexible value (a spacer pushing the next
// children to the far end).
class LayoutElement final : public Behaviour {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = 0.0f;
    float flexibleHeight = 0.0f;
};

}  // namespace engine::ui
