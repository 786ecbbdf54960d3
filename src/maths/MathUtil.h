#pragma once

namespace Corvane::Maths {

struct MathUtil {
    // Below this a half-life or frequency counts as zero, and a spring this close snaps.
    static constexpr float Epsilon = 0.001f;
    static constexpr float Ln2 = 0.6931472f;
    static constexpr float Rad2Deg = 57.29578f;
};

}  // namespace Corvane::Maths
