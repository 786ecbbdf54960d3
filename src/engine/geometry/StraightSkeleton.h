#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/geometry/Paths.h"

namespace engine {

// Interior straight skeleton of a simple polygon (over CGAL).
//
// Input: a closed polygon in (x, y) (plan (x, z)), either orientation; consecutive repeated
// points are dropped first (so are NaN/infinite points).
// Output: one face per edge of that cleaned outline, in edge order (edge i runs from point i to
// point i + 1). Face i starts with the edge's two ends, outline[i] then outline[i + 1], followed
// by the skeleton points above that edge in order around the face, so the face keeps the
// outline's orientation. A face of exactly three points is the triangular end of a hip.
//
// Failure (fewer than 3 points, not a simple polygon (self-crossing, repeated vertex), zero
// area, or the skeleton cannot be computed) gives an empty result, and `error` (when given)
// receives a short reason. Never throws.
struct StraightSkeleton {
    static std::vector<Path2> Generate(std::span<const Vector2> outline,
                                       std::string* error = nullptr);
};

}  // namespace engine
