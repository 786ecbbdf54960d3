#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

// The sun: a directional light shining along its object's +z. The renderer uses the first
// enabled, active light it finds.
class Light : public Behaviour {
  public:
    Color color = Color::white();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    // 0: no darkening in shadow, 1: only ambient light in shadow.
    float shadowStrength = 1.0f;
    // World units the shadow test is pushed away from surfaces, against acne.
    float shadowBias = 0.05f;
};

}  // namespace engine
