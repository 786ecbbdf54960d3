#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A closed polygon in a plane, as 2D points in metres; the last point joins the first (it is not
// repeated). Plan polygons are (x, z). "Counter-clockwise" always means: seen with the first
// coordinate to the right and the second one up; its signed area (SignedArea) is positive.
using Path2 = std::vector<Vector2>;
using Paths2 = std::vector<Path2>;

}  // namespace engine
