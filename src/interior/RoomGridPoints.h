#pragma once

#include <limits>
#include <vector>

#include "engine/geometry/Paths.h"
#include "engine/math/Math.h"

namespace Tovrin {

// The points of a square grid laid through `near`, `step` apart, that lie inside one of `rooms`
// (outlines in the x-z plane) and no further than `within` from `near`, nearest first; `near`
// itself first when it lies in a room. Equal distances keep the grid's order: rows from low z,
// points from low x.
std::vector<engine::Vector2> RoomGridPoints(engine::Vector2 near, const engine::Paths2& rooms,
                                            float step,
                                            float within = std::numeric_limits<float>::infinity());

}  // namespace Tovrin
