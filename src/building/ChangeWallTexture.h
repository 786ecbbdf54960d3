#pragma once

#include "engine/core/Component.h"

namespace Corvane::Designer {

// On a picker button: switching the button on picks the bundle at the button's place among its
// siblings, the order the manager made them in.
class ChangeWallTexture : public engine::Behaviour {
  public:
    void Awake() override;
    void ChangeTexture();
};

}  // namespace Corvane::Designer
