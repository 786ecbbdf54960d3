#pragma once

#include "engine/core/Component.h"

namespace Tovrin {

// A column of rows taller than its parent closes up the room between its rows, down to none,
// so that its last row stays on the screen (the building settings on a phone held upright);
// where it fits, it keeps the spacing it was made with.
class HeightWithinParent : public engine::Behaviour {
  public:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();

    float spacing_ = -1.0f;
};

}  // namespace Tovrin
