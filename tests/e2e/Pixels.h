#pragma once

#include <cmath>

#include "engine/render/Texture2D.h"

// Pixel measures of the window tests' screenshots.
namespace e2e {

// Share of pixels in [x0, x1) x [y0, y1), rows counted from the top as a user sees them, that
// pass `test`.
template <class F>
float Share(const engine::Texture2D& t, int x0, int y0, int x1, int y1, F test) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) hits += test(t.GetPixel(x, t.height() - 1 - y));
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

// Share of the pixels that differ clearly between two pictures of the same size.
inline float Difference(const engine::Texture2D& a, const engine::Texture2D& b) {
    int changed = 0, all = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2, ++all) {
            engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f;
        }
    return all ? static_cast<float>(changed) / static_cast<float>(all) : 0.0f;
}

// The floors' wood and the roof tiles' red, as the 3D views light them.
inline bool Wood(const engine::Color& c) {
    return c.r > 0.6f && c.g > 0.42f && c.g < 0.72f && c.b < 0.48f && c.r > c.b * 1.6f;
}
inline bool RoofRed(const engine::Color& c) {
    return c.r > 0.45f && c.r > c.g * 2.0f && c.r > c.b * 2.5f;
}

}  // namespace e2e
