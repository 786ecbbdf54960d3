#pragma once

#include "engine/geometry/Paths.h"

namespace engine {

// The point inside a polygon farthest from its outline, and that distance: where a label of the
// polygon has the most room. Unlike the centroid it lies inside L- and U-shaped polygons too.
struct PolygonPole {
    Vector2 point{0.0f};
    // Distance from `point` to the nearest edge; 0 when nothing inside was found.
    float distance = 0.0f;
};

// `rings` are closed polygons (plan metres) read with the even-odd rule, so holes may come in any
// orientation. The search refines square cells until none could beat the best point by more than
// `precision` metres (at least a thousandth of the polygon's size, so that tiny precisions stay
// cheap). No rings, fewer than 3 points or a polygon without area: the first point (or the
// origin) with distance 0. Points that are not finite are skipped.
PolygonPole PoleOfInaccessibility(const Paths2& rings, float precision = 0.01f);

}  // namespace engine
