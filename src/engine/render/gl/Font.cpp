/*
 * Rasterises a TrueType font into a coverage bitmap with stb_truetype and turns UTF-8 strings into
 * textured quads that sample it. The first call of Get runs Load, which fills the atlas, the glyph
 * table and the line metrics; Layout then reads the table and metrics without changing them.
 * Layout needs a loaded font, because it divides by the baked pixel height and indexes the glyph
 * table directly. Glyph sizes stay in atlas pixels until Layout scales them to the requested size.
 */
#include "engine/render/gl/Font.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/FontSource.h"

// Static, so that no other copy of stb_truetype in the program can clash with ours.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::gl {

namespace {
constexpr int kFirst = 32;
// 32 + 224 = 256, so the last baked code point is 255; Layout replaces whatever lies outside
// before it indexes the table.
constexpr int kCount = 224;
constexpr float kBakePixels = 48.0f;
// Rows of full coverage under the glyphs, for the plates drawn behind labels; enough that the
// smaller mipmap levels still hold a solid row.
constexpr int kSolidRows = 16;

// Next code point of a UTF-8 text; malformed bytes read as '?'.
unsigned NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The high bits of the lead byte tell how many continuation bytes follow: 0xE2 gives 2. A
    // stray continuation byte such as 0x82 matches no pattern and gives -1.
    int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return '?';
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
    // bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    unsigned cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so decoding resumes with it: E2 41
        // reads as '?' and then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

const Font* Font::Get() {
    // The static is initialised once, so a failed load is remembered as null and not tried again.
    static std::unique_ptr<Font> font = [] {
        auto f = std::make_unique<Font>();
        if (!f->Load()) f.reset();
        return f;
    }();
    return font.get();
}

bool Font::Load() {
    const auto ttf = FontSource::Load(FontSource::Style::Regular);
    stbtt_fontinfo info;
    // stb_truetype keeps a pointer into the font data, so `ttf` has to outlive the metric calls on
    // `info` below.
    if (!ttf || !stbtt_InitFont(&info, ttf->data(), stbtt_GetFontOffsetForIndex(ttf->data(), 0))) {
        Debug::LogError(std::string("Text labels have no font: cannot read ") +
                        FontSource::FileName(FontSource::Style::Regular) +
                        " in $VEXLO_FONT_DIR, the resources' Fonts folder or the system's");
        return false;
    }
    std::vector<stbtt_bakedchar> baked(kCount);
    for (int h : {512, 1024, 2048}) {
        atlasWidth = 1024;
        atlasHeight = h + kSolidRows;
        atlas.assign(static_cast<size_t>(atlasWidth * atlasHeight), 0);
        // Baking is given h, not atlasHeight, which keeps glyphs out of the solid rows at the
        // bottom. A result above zero means that every glyph fitted; otherwise the next taller
        // atlas is tried.
        if (stbtt_BakeFontBitmap(ttf->data(), 0, kBakePixels, atlas.data(), atlasWidth, h, kFirst,
                                 kCount, baked.data()) > 0)
            break;
    }
    std::fill(atlas.end() - static_cast<std::ptrdiff_t>(atlasWidth) * kSolidRows, atlas.end(),
              std::uint8_t{255});
    // The middle of the solid rows: with h = 512 the atlas has 528 rows and v is 1 - 8 / 528,
    // which is row 520 of the filled 512..527.
    solidUv = {0.5f, 1.0f - 0.5f * kSolidRows / static_cast<float>(atlasHeight)};
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
    ascent_ = static_cast<float>(asc) * scale;
    descent_ = static_cast<float>(desc) * scale;
    // The descent is negative below the baseline, so subtracting it adds to the advance.
    lineAdvance_ = static_cast<float>(asc - desc + gap) * scale;
    pixelHeight_ = kBakePixels;
    glyphs_.resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<size_t>(i)];
        glyphs_[static_cast<size_t>(i)] = {static_cast<float>(b.x0),
                                           static_cast<float>(b.y0),
                                           static_cast<float>(b.x1),
                                           static_cast<float>(b.y1),
                                           b.xoff,
                                           b.yoff,
                                           b.xadvance};
    }
    return true;
}

void Font::Layout(std::string_view utf8, float size, TextAlignment alignment,
                  std::vector<GlyphQuad>& out, Vector2* boxMin, Vector2* boxMax) const {
    out.clear();
    const float k = size / pixelHeight_;
    // Split into lines of code points first: alignment needs each line's width.
    std::vector<std::vector<unsigned>> lines(1);
    for (size_t i = 0; i < utf8.size();) {
        unsigned cp = NextCodePoint(utf8, i);
        if (cp == '\n') {
            lines.emplace_back();
            continue;
        }
        // Besides choosing the substitute, this keeps cp - kFirst a valid index for both loops
        // over the line below.
        if (cp < static_cast<unsigned>(kFirst) || cp >= static_cast<unsigned>(kFirst + kCount))
            cp = cp == '\t' ? ' ' : '?';
        lines.back().push_back(cp);
    }
    const float lineHeight = lineAdvance_ * k;
    // N lines span N - 1 advances plus one ascent-to-descent height. Empty text still counts as
    // one line, so its box has a height but no width.
    const float blockHeight =
        static_cast<float>(lines.size() - 1) * lineHeight + (ascent_ - descent_) * k;
    float left = 0.0f, right = 0.0f;
    float baseline = blockHeight * 0.5f - ascent_ * k;
    for (const auto& line : lines) {
        float width = 0.0f;
        for (unsigned cp : line) width += glyphs_[cp - kFirst].advance * k;
        float pen = alignment == TextAlignment::Left     ? 0.0f
                    : alignment == TextAlignment::Center ? -width * 0.5f
                                                         : -width;
        left = std::min(left, pen);
        right = std::max(right, pen + width);
        for (unsigned cp : line) {
            const Glyph& g = glyphs_[cp - kFirst];
            // Glyphs with an empty rectangle give no quad but still move the pen.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                GlyphQuad q;
                // The baked yoff runs downwards from the baseline while text space runs upwards,
                // hence the subtraction. With yoff = -30 and a height of 30 the box reaches from
                // the baseline to 30 * k above it.
                q.min = {pen + g.xoff * k, baseline - (g.yoff + (g.y1 - g.y0)) * k};
                q.max = {pen + (g.xoff + (g.x1 - g.x0)) * k, baseline - g.yoff * k};
                q.uvMin = {g.x0 / static_cast<float>(atlasWidth),
                           g.y0 / static_cast<float>(atlasHeight)};
                q.uvMax = {g.x1 / static_cast<float>(atlasWidth),
                           g.y1 / static_cast<float>(atlasHeight)};
                out.push_back(q);
            }
            pen += g.advance * k;
        }
        baseline -= lineHeight;
    }
    if (boxMin) *boxMin = {left, -blockHeight * 0.5f};
    if (boxMax) *boxMax = {right, blockHeight * 0.5f};
}

}  // namespace engine::gl
