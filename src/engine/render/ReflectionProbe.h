#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// The box a reflection probe captures and applies to, in metres. Headless data: the renderer
// reads it; nothing is captured here.
class ReflectionProbe : public Component {
  public:
    Vector3 center{0.0f};
    Vector3 size{10.0f, 10.0f, 10.0f};
};

}  // namespace engine
