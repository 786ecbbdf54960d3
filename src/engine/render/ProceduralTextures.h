#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Texture2D;

// Surface pictures made by code, so the app needs no image files for its materials. Every
// picture is square, tiles seamlessly (its left edge continues its right one, its bottom edge
// its top one) and is the same on every run.
//
// Scale: the building's walls and floors get one picture per storey height (3 m by default) at
// tiling 1, roof slopes one per 5 m, so the patterns are drawn at that size (a brick course is
// 10 cm, a floor board 15 cm wide).
struct ProceduralTextures {
    enum class Kind {
        Plaster,     // fine-grained wall plaster with soft blotches
        Brick,       // running-bond brick with mortar joints: 30 courses, 10 bricks a row
        WoodFloor,   // floor boards along x with grain and staggered ends: 20 boards
        FloorTiles,  // 10 x 10 square ceramic tiles with grout
        WallTiles,   // 20 x 20 small glazed tiles
        RoofTiles,   // overlapping clay roof tiles: 16 rows over 5 m
        Grass,       // mottled lawn with blades
        Paving,      // stone pavers in a stretcher pattern: 10 rows of 5
        Concrete,    // smooth cast concrete with pores
        Stone,       // cut stone blocks of random widths: 8 courses
        Carpet,      // tight, low-contrast pile
    };

    struct Pictures {
        std::shared_ptr<Texture2D> albedo;
        // Tangent space: rgb = xyz * 0.5 + 0.5, x along u, y along v, z out of the surface.
        std::shared_ptr<Texture2D> normalMap;
    };

    // Raise whenever any picture changes: copies kept from older versions are then not used.
    static constexpr int kVersion = 1;

    // The main colour of a kind (the brick, the wood, the clay ...); `Make` tints with it.
    static Color DefaultTint(Kind kind);
    // 512 for patterned kinds, 256 for the others.
    static int DefaultSize(Kind kind);
    // A new picture and its normal map. Sizes below 16 count as 16.
    static Pictures Make(Kind kind, int size, Color tint);
    static Pictures Make(Kind kind) { return Make(kind, DefaultSize(kind), DefaultTint(kind)); }

    // Makes what Make makes a band of rows at a time, for a caller that must return between
    // bands (a browser's main thread); the pictures come out the same.
    class Maker {
      public:
        Maker(Kind kind, int size, Color tint);
        // Makes up to `rows` more rows, or once all are made the normal map; true when the
        // pictures are complete.
        bool Step(int rows);
        // The pictures, once Step returned true.
        const Pictures& pictures() const { return out_; }

      private:
        Kind kind_;
        Color tint_;
        int n_;
        int next_ = 0;
        Pictures out_;
        std::vector<float> height_;
    };

    // One dash: opaque white on the left half, transparent on the right (32 x 8), for tiled
    // guide lines.
    static std::shared_ptr<Texture2D> Dash();
    // A single opaque white pixel.
    static std::shared_ptr<Texture2D> White();

    // Tangent-space normal map from the brightness of `height` (bright is high), `strength`
    // scaling the slopes; wraps at the edges like the picture.
    static std::shared_ptr<Texture2D> NormalMapFromHeight(const Texture2D& height,
                                                          float strength = 2.0f);
    // A smaller copy (box filter) for icons; `size` at least 1.
    static std::shared_ptr<Texture2D> Downsample(const Texture2D& source, int size);
};

}  // namespace engine
