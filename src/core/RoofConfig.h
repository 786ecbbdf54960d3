#pragma once

#include "engine/math/Math.h"

namespace Corvane::Designer {

enum class RoofType { Flat = 0, Hipped = 1, Gabled = 2 };

// The roof of a building: its shape, slab thickness and how far it reaches beyond the exterior
// walls, in metres. The colour is the roof's vertex colour.
struct RoofConfig {
    RoofType type = RoofType::Flat;
    float thickness = 0.2f;
    float overhang = 0.2f;
    engine::Color color{0, 0, 0, 0};

    constexpr RoofConfig() = default;
    constexpr RoofConfig(RoofType t, float thick, float over)
        : type(t), thickness(thick), overhang(over) {}
    constexpr RoofConfig(RoofType t, float thick, float over, engine::Color c)
        : type(t), thickness(thick), overhang(over), color(c) {}

    bool operator==(const RoofConfig&) const = default;
};

}  // namespace Corvane::Designer
