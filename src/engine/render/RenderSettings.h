/*
 * Static inline fog values, so every includer reads and changes the same ones.
 */
#pragma once

#include "engine/math/Math.h"

namespace engine {

// Scene-wide drawing switches.
struct RenderSettings {
    static inline bool fog = true;
    static inline Color fogColor{0.8f, 0.85f, 0.9f, 1.0f};
    static inline float fogDensity = 0.01f;
};

}  // namespace engine
