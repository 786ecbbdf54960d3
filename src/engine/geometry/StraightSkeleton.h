#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/geometry/Paths.h"

namespace engine {

// Interior straight skeleton of a simple polygon, optionally with holes (over CGAL).
//
// Input: a closed polygon in (x, y) (plan (x, z)), either orientation, and holes strictly inside
// it, each running the other way round (a hole given the same way round is reversed first);
// consecutive repeated points are dropped first (so are NaN/infinite points).
// Output: one face per edge of the cleaned outline, in edge order (edge i runs from point i to
// point i + 1), then one per edge of each cleaned hole, hole by hole, in the same way. Face i
// starts with its edge's two ends, followed by the skeleton points above that edge in order
// around the face, so every face keeps the outline's orientation. A face of exactly three points
// is the triangular end of a hip.
//
// A strictly convex outline without holes whose edges all touch one circle (a regular polygon,
// a drawn round room) has every face meet at the circle's centre; it is answered directly, as
// CGAL is slow on such outlines where every event happens at once.
//
// Failure (fewer than 3 points, an outline or hole that is not a simple polygon (self-crossing,
// repeated vertex) or has zero area, a hole that is not strictly inside the outline or that
// touches another, or a skeleton that cannot be computed) gives an empty result, and `error`
// (when given) receives a short reason. Never throws.
struct StraightSkeleton {
    static std::vector<Path2> Generate(std::span<const Vector2> outline,
                                       std::string* error = nullptr);
    static std::vector<Path2> Generate(std::span<const Vector2> outline,
                                       std::span<const Path2> holes, std::string* error = nullptr);
};

}  // namespace engine
