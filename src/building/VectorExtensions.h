/*
 * Builds changed copies of vectors: the argument is taken by value, so the caller's vector stays
 * as it was and the returned one must be used.
 */
#pragma once

#include "engine/math/Math.h"

namespace Corvane::Maths {

// Copies with one coordinate replaced.
struct VectorExtensions {
    static engine::Vector2 SetX(engine::Vector2 v, float x) {
        v.x = x;
        return v;
    }
    static engine::Vector2 SetY(engine::Vector2 v, float y) {
        v.y = y;
        return v;
    }
    static engine::Vector3 SetX(engine::Vector3 v, float x) {
        v.x = x;
        return v;
    }
    static engine::Vector3 SetY(engine::Vector3 v, float y) {
        v.y = y;
        return v;
    }
};

}  // namespace Corvane::Maths
