#pragma once

#include "engine/core/Component.h"

namespace Tovrin {

// On tablets, blends the canvas scaler on its object towards the height by `tabRasio`. Needs
// DeviceTypeResolutionCheck to have started before it.
class CustomCanvasScaler : public engine::Behaviour {
  public:
    float tabRasio = 0.5f;

    void Start() override;
};

}  // namespace Tovrin
