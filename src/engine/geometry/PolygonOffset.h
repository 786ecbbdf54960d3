#pragma once

#include <span>

#include "engine/geometry/Paths.h"

namespace engine {

// The simple per-edge offset: every edge of a closed polygon moves parallel to itself by
// `distance` metres, outwards for distance > 0 (whatever the orientation: the outward side is
// found from the signed area), and each new vertex is where the two moved edges of its corner
// meet. One output vertex per input vertex, same order; no cleaning, no self-intersection
// handling. Repeated points all move to their corner's new place; a corner whose edges nearly fold
// back on each other has its miter capped at 100 x |distance|. Fewer than 3 points or zero area:
// the points are returned unchanged.
Path2 OffsetPolygon(std::span<const Vector2> polygon, float distance);

}  // namespace engine
