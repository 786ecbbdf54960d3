#pragma once

#include <optional>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Tovrin {

// The floor rectangle a module stands on, read from its joints: across from the left to the
// right back joint, and from the back to the front joint. Plan (x, z), metres.
struct ModuleFootprint {
    engine::Vector2 center{0.0f};
    engine::Vector2 across{1.0f, 0.0f};  // unit, from left to right
    engine::Vector2 ahead{0.0f, 1.0f};   // unit, from back to front
    float halfWidth = 0.0f;
    float halfDepth = 0.0f;

    // None for a module without its "LJoint", "RJoint" and "FJoint".
    static std::optional<ModuleFootprint> Of(const engine::Transform* module);
    // Whether the two rectangles overlap by more than `tolerance` (touching edges do not).
    bool Overlaps(const ModuleFootprint& other, float tolerance) const;
};

}  // namespace Tovrin
