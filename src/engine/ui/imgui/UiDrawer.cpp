/*
 * Draws the toolkit's widgets through ImGui's background list. Init builds the font atlases,
 * starts the GL renderer and hands MeasureLine to TextMetrics; until it has succeeded, Draw does
 * nothing. Each Draw walks the canvas draw list, and Painter turns the graphics into shapes,
 * pictures or text, guided by their widget roles. Fonts, GL textures and decoded sprites live in
 * one static State that Shutdown empties.
 */
#include "engine/ui/imgui/UiDrawer.h"

#include <GLES3/gl3.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/FontSource.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/imgui/UiGlRenderer.h"
#include "engine/ui/imgui/WidgetRoles.h"

namespace engine::ui {

namespace {

// Atlas sizes in pixels at a density of 1; a text is drawn with the nearest size at or above its
// own, so that glyphs are only ever scaled down a little.
constexpr float kAtlasSizes[] = {16.0f, 24.0f, 36.0f, 54.0f};
constexpr int kAtlasCount = static_cast<int>(std::size(kAtlasSizes));
// Interface units of the corner radius of a control.
constexpr float kControlRadius = 12.0f;

// Latin with its accented letters, typographic punctuation, the euro sign, arrows (with the
// turning ones of undo and redo) and ticks.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2013, 0x2026, 0x20AC, 0x20AC,
                                0x2190, 0x2193, 0x21B6, 0x21B7, 0x2713, 0x2714, 0};

// One uploaded picture. The map key is a bare address, so the weak source tells whether that
// address still belongs to the same texture; hash tells whether the pixels changed, and lastUsed
// is the frame that last asked for it.
struct GpuTexture {
    std::weak_ptr<Texture2D> source;
    GLuint id = 0;
    std::uint64_t hash = 0;
    int lastUsed = 0;
};

// The fonts belong to the ImGui context, so these pointers are valid only while it lives. sizes
// holds the rasterised pixel sizes, shared by both styles and in ascending order, as PickFont
// expects.
struct State {
    bool ready = false;
    std::array<std::array<ImFont*, kAtlasCount>, 2> fonts{};  // regular, bold
    std::array<float, kAtlasCount> sizes{};
    std::unordered_map<const Texture2D*, GpuTexture> textures;
    std::map<std::string, std::shared_ptr<Texture2D>> sprites;  // null: no such resource
    int frame = 0;
};

State& S() {
    static State s;
    return s;
}

using Role = WidgetRole;

Color Multiply(Color a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)));
}

// Runs over the whole picture each time it is drawn, so it takes eight bytes at a step and the
// rest singly: 20 bytes make two words and four single bytes.
std::uint64_t HashPixels(const std::vector<std::uint8_t>& px) {
    std::uint64_t h = 1469598103934665603ull ^ px.size();
    size_t words = px.size() / 8;
    for (size_t i = 0; i < words; ++i) {
        std::uint64_t w;
        // Copied rather than read through a cast pointer, which would break the aliasing rules.
        std::memcpy(&w, px.data() + i * 8, 8);
        h = (h ^ w) * 1099511628211ull;
        // Multiplying carries changes only towards the higher bits; this brings them back down to
        // the lower ones.
        h ^= h >> 29;
    }
    for (size_t i = words * 8; i < px.size(); ++i) h = (h ^ px[i]) * 1099511628211ull;
    return h;
}

// The GL texture showing `t`, uploaded again whenever its pixels changed.
GLuint Upload(const std::shared_ptr<Texture2D>& t) {
    if (!t || t->width() <= 0 || t->height() <= 0) return 0;
    // A texture seen for the first time gets an empty entry here, with id 0, and is uploaded
    // below.
    GpuTexture& e = S().textures[t.get()];
    if (e.id && e.source.lock() != t) {
        // Another picture now lives where a freed one was.
        glDeleteTextures(1, &e.id);
        e = GpuTexture{};
    }
    e.source = t;
    e.lastUsed = S().frame;
    // The width takes part because the bytes alone do not give the shape: 2 by 8 and 4 by 4 pixels
    // are both 64 bytes.
    std::uint64_t hash = HashPixels(t->pixels()) ^ (static_cast<std::uint64_t>(t->width()) << 32);
    if (e.id && e.hash == hash) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    e.hash = hash;
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Pixel store settings belong to the whole GL context, so this one is set rather than assumed:
    // an alignment of 8 would misread the rows of a picture 3 pixels wide, which are 12 bytes
    // long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    // Thumbnails are shown much smaller than they are; mipmaps keep them from shimmering.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return e.id;
}

void ForgetUnusedTextures() {
    State& s = S();
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        // A texture whose source is gone leaves at the end of the frame, one that is merely not
        // drawn after more than 300 frames. If the latter shows up again, Upload makes a new one.
        if (it->second.source.expired() || s.frame - it->second.lastUsed > 300) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = s.textures.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<Texture2D> SpriteTexture(const std::string& name) {
    // A new name starts as a null entry and stays so if loading or decoding fails. A bad name is
    // thus tried once, not on each frame, until Shutdown clears the map.
    auto [it, added] = S().sprites.try_emplace(name);
    if (added)
        if (auto bytes = Resources::LoadBytes(name)) {
            auto t = std::make_shared<Texture2D>();
            if (t->LoadImage(*bytes)) it->second = t;
        }
    return it->second;
}

// Takes the first size that is at most 5% too small. At density 1, 25 pixels use the 24 atlas (25
// * 0.95 = 23.75), while 26 pixels need 24.7 and move on to 36. Beyond the largest size, the
// largest one is enlarged.
ImFont* PickFont(float px, bool bold) {
    State& s = S();
    const auto& set = s.fonts[bold ? 1 : 0];
    for (int i = 0; i < kAtlasCount; ++i)
        if (set[i] && s.sizes[i] >= px * 0.95f) return set[i];
    for (int i = kAtlasCount - 1; i >= 0; --i)
        if (set[i]) return set[i];
    return ImGui::GetFont();
}

// Widths for the toolkit's layouts, in interface units: glyph advances scale with the size, so
// the atlas nearest the size in units gives what the drawer shows at any density.
float MeasureLine(std::string_view line, float fontSize, bool bold) {
    // The end is passed because a string_view need not be zero-terminated; FLT_MAX and a wrap
    // width of 0 keep the line whole.
    return PickFont(fontSize, bold)
        ->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, line.data(), line.data() + line.size())
        .x;
}

// Draws one frame's widgets into ImGui's background list. Coordinates: the toolkit's pixels have
// y up from the bottom; ImGui's go down from the top.
class Painter {
  public:
    // The draw list is borrowed and must outlive the painter. The height also serves to flip y in
    // Top.
    Painter(ImDrawList* dl, float width, float height) : dl_(dl), w_(width), h_(height) {}

    // Culls a graphic, sets its clip and hands it to DrawText or DrawPicture. The early returns
    // come before the clip is pushed, so that push and pop stay paired.
    void Item(const CanvasDrawItem& item, const Role& role) {
        Graphic* g = item.graphic.get();
        RectTransform* rt = g ? g->rectTransform() : nullptr;
        if (!rt) return;
        // The corners once: each is a walk up the tree.
        const auto corners = rt->GetWorldCorners();
        Rect r = RectTransform::BoundsOf(corners);
        Rect bounds = item.clipped ? item.clip : Rect(0, 0, w_, h_);
        // Overflowing text may reach past its rectangle; leave it some room before culling.
        float slack = CachedCast<Text>(g) ? r.height : 0.0f;
        if (r.xMax() + slack < bounds.x || r.x - slack > bounds.xMax() ||
            r.yMax() + slack < bounds.y || r.y - slack > bounds.yMax())
            return;
        // The last argument intersects this clip with the one already in force instead of
        // replacing it.
        if (item.clipped)
            dl_->PushClipRect(Top(item.clip.x, item.clip.yMax()),
                              Top(item.clip.xMax(), item.clip.y), true);
        Rect local = rt->rect();
        // Pixels per interface unit, measured along the left edge so that it also holds for a
        // turned widget: 40 units spanning 80 pixels give 2. Without a height to divide by, the
        // canvas scale stands in.
        float ppu =
            local.height > 0.0f ? Distance(corners[1], corners[0]) / local.height : ScaleOf(g);
        if (auto* text = CachedCast<Text>(g))
            DrawText(*text, item, role, r, ppu);
        else
            DrawPicture(*g, item, role, r, corners, ppu);
        if (item.clipped) dl_->PopClipRect();
    }

  private:
    // With a drawable 600 pixels high, y = 100 becomes 500. The upper-left corner of a rectangle
    // on screen is therefore Top(x, yMax).
    ImVec2 Top(float x, float y) const { return {x, h_ - y}; }
    ImVec2 Top(const Vector3& p) const { return {p.x, h_ - p.y}; }

    static float ScaleOf(const Graphic* g) {
        Canvas* c = g->canvas();
        return c ? c->ScaleFactor() : 1.0f;
    }

    // Settles colour, picture and corner radius, then takes the first path that fits: shadow,
    // tick, turned quad, radial fill or upright rectangle. r is a copy, so cutting and fitting it
    // leaves the widget's layout alone.
    void DrawPicture(Graphic& g, const CanvasDrawItem& item, const Role& role, Rect r,
                     const std::array<Vector3, 4>& corners, float ppu) {
        Color c = Multiply(g.color, role.tint);
        c.a *= item.alpha;
        if (c.a <= 0.002f || r.width <= 0.0f || r.height <= 0.0f) return;

        auto* img = CachedCast<Image>(&g);
        auto* raw = CachedCast<RawImage>(&g);
        std::shared_ptr<Texture2D> tex;
        Rect uv(0, 0, 1, 1);
        std::string sprite = img ? img->sprite : std::string();
        // These sprite names stand for shapes drawn here and are not looked up as resources. A
        // handle is round whatever its sprite says.
        bool circle = role.handle || sprite == UiDrawer::kCircleSprite;
        bool shadow = sprite == UiDrawer::kShadowSprite;
        bool rounded = sprite == UiDrawer::kRoundedSprite;
        if (raw) {
            tex = raw->texture;
            uv = raw->uvRect;
            if (!tex) return;
        } else if (img && !sprite.empty() && !circle && !shadow && !rounded) {
            tex = SpriteTexture(sprite);
        }

        float shortSide = std::min(r.width, r.height);
        float radius = 0.0f;
        // Half the short side makes a circle of a square and a pill of anything longer: 80 by 24
        // gets a radius of 12.
        if (circle || role.pill)
            radius = shortSide * 0.5f;
        else if (rounded || (role.control && !tex))
            radius = std::min(shortSide * 0.5f, kControlRadius * ppu);

        if (shadow) return DrawShadow(r, c, ppu);
        if (role.check && !tex) return DrawTick(r, c);

        // Upright means a vertical left edge and a level bottom edge, to within 0.01 pixel. For a
        // turned picture r is only the box around it, so the corners themselves are drawn, without
        // rounding.
        bool aligned = std::fabs(corners[0].x - corners[1].x) < 0.01f &&
                       std::fabs(corners[0].y - corners[3].y) < 0.01f;
        if (!aligned) {
            DrawQuad(corners, c, tex, uv);
            return;
        }

        if (img && img->type == Image::Type::Filled && img->fillAmount() < 1.0f) {
            if (img->fillMethod == Image::FillMethod::Radial360)
                return DrawRadial(r, c, img->fillAmount(), img->fillOrigin, img->fillClockwise);
            Fill(*img, r, uv);
            if (r.width <= 0.0f || r.height <= 0.0f) return;
        }
        if (tex && img && img->preserveAspect) r = FitAspect(r, *tex);

        // A soft step under controls, so that they read as pressable.
        if ((role.control || role.handle) && !tex && c.a > 0.85f && !role.pill) {
            // A black copy at a tenth of the alpha, two units lower but at least one pixel. It
            // goes in first, so that the control covers all of it but a strip along the bottom.
            Color sc(0.0f, 0.0f, 0.0f, 0.10f * c.a);
            float dy = std::max(1.0f, 2.0f * ppu);
            dl_->AddRectFilled(Top(r.x, r.yMax() - dy), Top(r.xMax(), r.y - dy), ToU32(sc), radius);
        }
        ImVec2 mn = Top(r.x, r.yMax()), mx = Top(r.xMax(), r.y);
        if (tex) {
            GLuint id = Upload(tex);
            if (!id) return;
            // The upper-left corner takes uv.yMax because v grows upwards: the first pixel row
            // lies at v = 0, the bottom edge. The GL name travels as ImGui's texture id.
            dl_->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), mn, mx,
                                 ImVec2(uv.x, uv.yMax()), ImVec2(uv.xMax(), uv.y), ToU32(c),
                                 radius);
        } else {
            dl_->AddRectFilled(mn, mx, ToU32(c), radius);
        }
    }

    // Shrinks r to the picture's proportions and centres it. A 200 by 100 picture in a 100 by 100
    // rectangle gets h = 50 and moves up by 25. r must not be empty, which DrawPicture checks
    // beforehand.
    static Rect FitAspect(Rect r, const Texture2D& t) {
        float aspect = static_cast<float>(t.width()) / static_cast<float>(t.height());
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        }
        float h = r.width / aspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }

    // Cuts a horizontally or vertically filled picture down to its filled part.
    static void Fill(const Image& img, Rect& r, Rect& uv) {
        // The rectangle and its uv are cut by the same fraction, so that the visible part keeps
        // its scale instead of being squeezed.
        float f = img.fillAmount();
        if (img.fillMethod == Image::FillMethod::Horizontal) {
            float w = r.width * f, u = uv.width * f;
            // Origin 1 keeps the far end: a quarter of 100 pixels moves x by 75 and leaves 25.
            if (img.fillOrigin == 1) {
                r.x += r.width - w;
                uv.x += uv.width - u;
            }
            r.width = w;
            uv.width = u;
        } else {
            // Any method but Horizontal ends here; DrawPicture has already dealt with Radial360.
            float h = r.height * f, v = uv.height * f;
            if (img.fillOrigin == 1) {
                r.y += r.height - h;
                uv.y += uv.height - v;
            }
            r.height = h;
            uv.height = v;
        }
    }

    void DrawRadial(Rect r, const Color& c, float amount, int origin, bool clockwise) {
        if (amount <= 0.0f) return;
        ImVec2 centre = Top(r.center().x, r.center().y);
        float radius = std::min(r.width, r.height) * 0.5f;
        // ImGui's angles turn clockwise on screen; 0 starts at the top.
        float start = -Mathf::PI * 0.5f + static_cast<float>(origin) * Mathf::PI * 0.5f;
        // Turning anticlockwise makes the sweep negative, so the arc below runs from the smaller
        // angle to the larger; either way its points go clockwise, the order ImGui's filled shapes
        // need.
        float sweep = amount * 2.0f * Mathf::PI * (clockwise ? 1.0f : -1.0f);
        // A full circle takes 48 segments and a quarter 12; small slices keep at least 6.
        int segments = std::max(6, static_cast<int>(48.0f * amount));
        // Starting at the centre makes the filled shape a slice rather than the piece between the
        // arc and its chord.
        dl_->PathLineTo(centre);
        dl_->PathArcTo(centre, radius, std::min(start, start + sweep),
                       std::max(start, start + sweep), segments);
        dl_->PathFillConvex(ToU32(c));
    }

    void DrawShadow(Rect r, const Color& c, float ppu) {
        // At most half the short side, or the inner layers of a small rectangle would turn inside
        // out.
        float blur = std::min(16.0f * ppu, std::min(r.width, r.height) * 0.5f);
        const int layers = 8;
        for (int i = 0; i < layers; ++i) {
            float inset = blur * static_cast<float>(i) / static_cast<float>(layers);
            Color layer = c;
            // The layers add up towards the middle, where all eight overlap, and thin out to one
            // at the rim. With an alpha of 0.4 each has 0.05, and the middle reaches about 0.34.
            layer.a = c.a / static_cast<float>(layers);
            dl_->AddRectFilled(Top(r.x + inset, r.yMax() - inset),
                               Top(r.xMax() - inset, r.y + inset), ToU32(layer), blur - inset);
        }
    }

    void DrawTick(Rect r, const Color& c) {
        // The tick is laid out in a centred square of the shorter side, so that an oblong box does
        // not stretch it. The factors below are fractions of that square, with y up.
        float s = std::min(r.width, r.height);
        Vector2 o = r.center() - Vector2(s * 0.5f);
        ImVec2 pts[3] = {Top(o.x + 0.22f * s, o.y + 0.50f * s),
                         Top(o.x + 0.42f * s, o.y + 0.30f * s),
                         Top(o.x + 0.80f * s, o.y + 0.72f * s)};
        dl_->AddPolyline(pts, 3, ToU32(c), ImDrawFlags_None, std::max(1.5f, 0.12f * s));
    }

    void DrawQuad(const std::array<Vector3, 4>& k, const Color& c,
                  const std::shared_ptr<Texture2D>& tex, const Rect& uv) {
        // Corners: bottom-left, top-left, top-right, bottom-right.
        if (tex) {
            GLuint id = Upload(tex);
            if (!id) return;
            // Points and uv both go top-left, top-right, bottom-right, bottom-left. They must stay
            // in the same order, or the picture comes out mirrored or twisted.
            dl_->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), Top(k[1]),
                              Top(k[2]), Top(k[3]), Top(k[0]), ImVec2(uv.x, uv.yMax()),
                              ImVec2(uv.xMax(), uv.yMax()), ImVec2(uv.xMax(), uv.y),
                              ImVec2(uv.x, uv.y), ToU32(c));
        } else {
            dl_->AddQuadFilled(Top(k[1]), Top(k[2]), Top(k[3]), Top(k[0]), ToU32(c));
        }
    }

    // Points into the string given to Lines, which must stay alive and unchanged while the line is
    // in use.
    struct Line {
        const char* begin;
        const char* end;
    };

    // Lines of `s` broken at its line breaks and, past `wrap` pixels, between words.
    static std::vector<Line> Lines(const std::string& s, const ImFont* font, float px, float wrap) {
        std::vector<Line> lines;
        const char* p = s.data();
        const char* end = s.data() + s.size();
        // ImGui's word wrap wants a factor relative to the size the font was rasterised at, not a
        // pixel size.
        const float scale = px / font->FontSize;
        // With <= an empty string still gives one empty line, and "a\n" gives "a" and an empty
        // line after it, where the caret can stand.
        while (p <= end) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
            const char* lineEnd = nl ? nl : end;
            const char* q = p;
            do {
                const char* brk = lineEnd;
                // A wrap of 0 turns wrapping off, which DrawText uses for field text.
                if (wrap > 0.0f && q < lineEnd) {
                    brk = font->CalcWordWrapPositionA(scale, q, lineEnd, wrap);
                    if (brk <= q) {  // not even one letter fits: keep one code point
                        // Moving on by at least one letter also keeps the loop going: with brk
                        // still at q, the same empty piece would be added forever.
                        brk = q + 1;
                        while (brk < lineEnd && (static_cast<unsigned char>(*brk) & 0xC0) == 0x80)
                            ++brk;
                    }
                }
                // Blanks at the end are left out, so that centring and right alignment go by the
                // visible letters. The blanks after a break are skipped too, so that the next line
                // starts with a word.
                const char* shown = brk;
                while (shown > q && shown[-1] == ' ') --shown;
                lines.push_back({q, shown});
                q = brk;
                while (q < lineEnd && *q == ' ') ++q;
            } while (q < lineEnd);
            if (!nl) break;
            p = nl + 1;
        }
        return lines;
    }

    // Places the block of lines by the vertical alignment and each line by the horizontal one,
    // then adds the caret. From top onwards, y is in ImGui's downward coordinates.
    void DrawText(const Text& t, const CanvasDrawItem& item, const Role& role, Rect r, float ppu) {
        Color c = t.color;
        c.a *= item.alpha;
        if (c.a <= 0.002f) return;
        std::string s = t.displayedText();
        // An empty text goes on only when there is a caret to show.
        if (s.empty() && !role.caretOf) return;
        bool bold =
            t.fontStyle == Text::FontStyle::Bold || t.fontStyle == Text::FontStyle::BoldAndItalic;
        float px = static_cast<float>(t.fontSize) * ppu;
        if (px < 1.0f) return;
        ImFont* font = PickFont(px, bold);
        // A field's text stays on its one line, inside the field: what is typed last shows
        // while editing, the start otherwise.
        auto lines = Lines(s, font, px, role.fieldText ? 0.0f : r.width + 1.0f);
        if (role.fieldText) dl_->PushClipRect(Top(r.x, r.yMax()), Top(r.xMax(), r.y), true);
        // The 1.2 is the factor of TextMetrics::LineHeight; change both together, or layouts
        // reserve the wrong height. Rounding keeps the lines evenly spaced: 20 pixels at a spacing
        // of 1 give 24.
        float lineH = std::round(px * 1.2f * t.lineSpacing);
        float total = lineH * static_cast<float>(lines.size());
        // The factor shares out the free height: 48 pixels of text in the middle of 100 start 26
        // below the top. Taller text makes the free height negative and spills over, at both ends
        // when centred.
        float top = (h_ - r.yMax()) + (r.height - total) * VerticalFactor(t.alignment);
        ImU32 col = ToU32(c);
        float x = r.x, y = top;
        for (const Line& line : lines) {
            float w = font->CalcTextSizeA(px, FLT_MAX, 0.0f, line.begin, line.end).x;
            x = std::round(r.x + (r.width - w) * HorizontalFactor(t.alignment));
            // What is subtracted at the right leaves room for the caret, which is drawn after the
            // end of the line.
            if (role.fieldText && w > r.width)
                x = std::round(role.caretOf ? r.xMax() - w - std::max(1.0f, px * 0.16f) : r.x);
            // Centres the letters in the line height: 20 in 24 leaves 2 above.
            y = std::round(top + (lineH - px) * 0.5f);
            // A selected text sits on a faint band of its own colour.
            if (role.caretOf && role.caretOf->isAllSelected()) {
                Color band = c;
                band.a *= 0.22f;
                dl_->AddRectFilled(ImVec2(x - 2.0f, y - 2.0f), ImVec2(x + w + 2.0f, y + px + 2.0f),
                                   ToU32(band));
            }
            dl_->AddText(font, px, ImVec2(x, y), col, line.begin, line.end);
            // After the loop x is the end of the last line and y its top, which is where the caret
            // goes.
            x += w;
            top += lineH;
        }
        // The caret shows for the first 0.6 of each second.
        if (role.caretOf && std::fmod(Time::realtimeSinceStartup, 1.0f) < 0.6f) {
            // An empty last line has no letters to follow, so the alignment alone places the
            // caret.
            if (lines.empty() || lines.back().begin == lines.back().end) {
                x = std::round(r.x + r.width * HorizontalFactor(t.alignment));
                if (lines.empty()) y = std::round((h_ - r.yMax()) + (r.height - px) * 0.5f);
            }
            float cw = std::max(1.0f, std::round(px * 0.08f));
            dl_->AddRectFilled(ImVec2(x + cw * 0.5f, y), ImVec2(x + cw * 1.5f, y + px), col);
        }
        if (role.fieldText) dl_->PopClipRect();
    }

    ImDrawList* dl_;
    float w_, h_;
};

}  // namespace

// Calling it again once it has succeeded changes nothing. ready is set last, so after a failure
// Draw and Shutdown do nothing and Init may be tried again.
bool UiDrawer::Init(float dpiScale) {
    State& s = S();
    if (s.ready) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

    // Caps the rasterised sizes and so the atlas texture: a scale of 3 counts as 2, making the
    // largest size 108 pixels.
    const float density = std::clamp(dpiScale, 1.0f, 2.0f);
    const FontSource::Style styles[2] = {FontSource::Style::Regular, FontSource::Style::Bold};
    for (int style = 0; style < 2; ++style) {
        const auto ttf = FontSource::Load(styles[style]);
        if (!ttf) continue;
        for (int i = 0; i < kAtlasCount; ++i) {
            ImFontConfig cfg;
            // The bytes stay with the font source for the whole run.
            cfg.FontDataOwnedByAtlas = false;
            s.sizes[i] = std::round(kAtlasSizes[i] * density);
            // Large glyphs gain little from a second horizontal sample, which would double their
            // width in the atlas.
            cfg.OversampleH = s.sizes[i] < 30.0f ? 2 : 1;
            cfg.OversampleV = 1;
            // ImGui keeps the pointer to the glyph ranges until the atlas is built, so they must
            // not be a local array.
            s.fonts[style][i] = io.Fonts->AddFontFromMemoryTTF(
                const_cast<std::uint8_t*>(ttf->data()), static_cast<int>(ttf->size()), s.sizes[i],
                &cfg, kGlyphRanges);
        }
    }
    if (!s.fonts[0][0]) {
        // Without the DejaVu files the text is still readable in ImGui's own font.
        ImFont* f = io.Fonts->AddFontDefault();
        // Filling each slot lets PickFont work as usual; 13 is the size of ImGui's built-in font.
        for (int i = 0; i < kAtlasCount; ++i) {
            s.sizes[i] = 13.0f;
            s.fonts[0][i] = f;
        }
    }
    // A missing bold style falls back to the regular font of the same size.
    for (int i = 0; i < kAtlasCount; ++i)
        if (!s.fonts[1][i]) s.fonts[1][i] = s.fonts[0][i];

    // Layouts measure with these fonts before the first frame is drawn.
    io.Fonts->Build();
    if (!UiGlRenderer::Init()) {
        ImGui::DestroyContext();
        return false;
    }
    // Comes after the atlas is built, since MeasureLine reads glyph advances from it.
    TextMetrics::SetMeasure(MeasureLine);
    s.ready = true;
    return true;
}

// The measure goes first, because MeasureLine would otherwise reach for fonts that die with the
// context. The textures are deleted by hand, as GpuTexture does not free its id, and need the GL
// context still current.
void UiDrawer::Shutdown() {
    State& s = S();
    if (!s.ready) return;
    TextMetrics::SetMeasure(nullptr);
    for (auto& [key, t] : s.textures)
        if (t.id) glDeleteTextures(1, &t.id);
    s.textures.clear();
    s.sprites.clear();
    UiGlRenderer::Shutdown();
    ImGui::DestroyContext();
    // Clears the font pointers left from the destroyed context and lets Init start afresh.
    s = State{};
}

bool UiDrawer::initialized() {
    return S().ready;
}

void UiDrawer::Draw(int width, int height) {
    State& s = S();
    if (!s.ready || width <= 0 || height <= 0) return;
    // This count is the clock by which ForgetUnusedTextures ages pictures, so it moves only when
    // something is drawn.
    ++s.frame;
    ImGuiIO& io = ImGui::GetIO();
    // Everything is in drawable pixels: the fonts are rasterised for them already.
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui insists on a positive time step, while the first or a paused frame may report 0.
    io.DeltaTime = std::max(Time::unscaledDeltaTime, 1e-4f);
    ImGui::NewFrame();

    // Collected anew each frame, because the roles are keyed by graphic and widgets come and go.
    auto roles = CollectWidgetRoles();
    const Role plain;
    // Must follow NewFrame, which starts the background list over.
    Painter painter(ImGui::GetBackgroundDrawList(), static_cast<float>(width),
                    static_cast<float>(height));
    // List order is painting order: later items cover earlier ones.
    for (const CanvasDrawItem& item : Canvas::BuildDrawList()) {
        if (!item.graphic) continue;
        auto it = roles.find(item.graphic.get());
        painter.Item(item, it == roles.end() ? plain : it->second);
    }

    ImGui::Render();
    UiGlRenderer::Render(*ImGui::GetDrawData(), width, height);
    // Comes after rendering, because the draw data refers to textures by id and deleting one
    // earlier would take it from the frame.
    ForgetUnusedTextures();
}

}  // namespace engine::ui
