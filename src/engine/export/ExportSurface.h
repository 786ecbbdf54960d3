#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class Material;
class Texture2D;

// A material as the exported files describe it. Our shader uses colours and pictures as they
// are stored; model formats read colour factors as linear light and pictures as sRGB, so the
// factor is converted to keep the look.
struct ExportSurface {
    std::string name;
    Color linearColor{0.8f, 0.8f, 0.8f, 1.0f};
    bool transparent = false;
    // The picture the renderer draws the surface with, or null; with its tiling.
    std::shared_ptr<Texture2D> texture;
    Vector2 scale{1.0f};
    Vector2 offset{0.0f};

    // Null gives the renderer's default grey.
    static ExportSurface Of(const Material* material);
    static float LinearFromSrgb(float c);
};

}  // namespace engine
