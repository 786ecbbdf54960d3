#pragma once

#include "engine/core/Component.h"

namespace Tovrin {

// Keeps the canvas scaler's unit at least `unit` density-independent pixels while the screen is
// held upright, and leaves a landscape screen to the pixel count alone: the upright layout fits a
// phone's width, the wide one needs more than a landscape phone's 360 points high.
class UprightFingertipScale : public engine::Behaviour {
  public:
    // A 52-unit chip is then 48 points high, a 48-unit control 44: what phone apps give a finger.
    float unit = 0.92f;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};

}  // namespace Tovrin
