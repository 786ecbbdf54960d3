#pragma once

#include "engine/math/Math.h"

namespace Corvane::Maths {

// Colours are animated as four-component springs; these convert both ways, channel for channel.
struct ColorExt {
    static engine::Color ToColor(const engine::Vector4& v) { return {v.x, v.y, v.z, v.w}; }
    static engine::Vector4 ToVector4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
};

}  // namespace Corvane::Maths
