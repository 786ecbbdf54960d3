#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/TextLabel.h"

namespace engine::gl {

// One glyph placed by Font::Layout: a box in text space (x right, y up, units of the font size)
// and its part of the atlas.
struct GlyphQuad {
    Vector2 min, max;
    Vector2 uvMin, uvMax;  // uvMin.y is the glyph's top row
};

// The built-in font (DejaVu Sans) baked once into a single-channel atlas for code points
// 32..255; other characters show as '?'. Needs no GL: the atlas is uploaded by the renderer.
class Font {
  public:
    // Null when the font file cannot be read.
    static const Font* Get();

    int atlasWidth = 0;
    int atlasHeight = 0;
    std::vector<std::uint8_t> atlas;  // top row first, coverage 0..255
    // A point of the atlas with full coverage: solid shapes drawn with the text's program.
    Vector2 solidUv{0.0f};

    // Quads of `utf8` for a line height of `size` world units, aligned horizontally about x = 0
    // and centred vertically about y = 0. boxMin/boxMax receive the box of all lines.
    void Layout(std::string_view utf8, float size, TextAlignment alignment,
                std::vector<GlyphQuad>& out, Vector2* boxMin = nullptr,
                Vector2* boxMax = nullptr) const;

  private:
    struct Glyph {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, advance;
    };
    std::vector<Glyph> glyphs_;  // code points 32..255
    float pixelHeight_ = 0.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineAdvance_ = 0.0f;  // atlas pixels
    bool Load();
};

}  // namespace engine::gl
