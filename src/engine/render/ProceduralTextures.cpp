/*
 * Computes tileable surface pictures pixel by pixel. A pattern function turns a position (u, v), a
 * tint and fixed seeds into a colour and a height, so equal input gives an equal picture.
 * Maker::Step writes the colours into the albedo some rows at a time while collecting the heights,
 * and once the last row is in, a further call derives the normal map from them; Make runs those
 * steps in one go. The remaining functions make small helper textures, turn an existing picture
 * into a normal map or shrink one.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

using Kind = ProceduralTextures::Kind;

// ---- Periodic noise. Every pattern is a function of (u, v) in [0, 1) built from lattices and
// cell counts that are whole numbers, so the picture wraps without a seam. ----

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Keeps 24 bits because a float holds them exactly: the largest result is 16777215 / 16777216,
// still below 1. The block count in Stone relies on that.
float Rand(int x, int y, std::uint32_t seed) {
    return static_cast<float>(
               Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) &
               0xFFFFFFu) /
           16777216.0f;
}

// In C++ the remainder of a negative number is not positive, so n is added back: Wrap(-1, 8) is 7.
// n must be positive.
int Wrap(int i, int n) {
    const int r = i % n;
    return r < 0 ? r + n : r;
}

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring noise cells join
// without a visible crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Value noise in [0, 1) with `pu` x `pv` lattice cells over the picture.
float Noise(float u, float v, int pu, int pv, std::uint32_t seed) {
    const float x = u * static_cast<float>(pu), y = v * static_cast<float>(pv);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Fade(x - static_cast<float>(x0)), fy = Fade(y - static_cast<float>(y0));
    // The far corner wraps as well: with 6 cells, cell 5 blends towards column 0, which makes the
    // right edge meet the left.
    const int xa = Wrap(x0, pu), xb = Wrap(x0 + 1, pu), ya = Wrap(y0, pv), yb = Wrap(y0 + 1, pv);
    const float a = Rand(xa, ya, seed), b = Rand(xb, ya, seed);
    const float c = Rand(xa, yb, seed), d = Rand(xb, yb, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Fractal sum of `octaves` noises, each with twice the cells of the previous; about [0, 1).
float Fbm(float u, float v, int pu, int pv, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Doubling keeps the cell counts whole, as wrapping needs: 6 becomes 12, then 24. The seed
        // steps by 101 so each octave reads its own values.
        sum += Noise(u, v, pu << i, pv << i, seed + static_cast<std::uint32_t>(i) * 101u) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that restores the range of a
    // single noise. `octaves` must be at least 1, or this is 0 / 0.
    return sum / norm;
}

// Eased step from 0 at e0 to 1 at e1, flat outside: Smooth(0.5, 1.5, 1.0) is 0.5. The two edges
// must differ.
float Smooth(float e0, float e1, float x) {
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

float Fract(float x) {
    return x - std::floor(x);
}

Color Scale(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1.0f};
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// One sample of a pattern: colour and height (0 low .. 1 high).
struct Sample {
    Color color;
    float height;
};

// A grid of rectangular units (bricks, tiles, pavers) with joints between them. Each row is
// shifted by `stagger` units (times the row's parity). Returns the unit's indices and the
// distance from the unit's edge in unit fractions.
struct Cell {
    int col, row;
    float fx, fy;  // position inside the unit, 0..1
    float edge;    // distance to the nearest joint centre, in metres-ish fractions
    bool joint;    // inside the joint
};

Cell GridCell(float u, float v, int cols, int rows, float stagger, float jointX, float jointY) {
    Cell c;
    const float y = v * static_cast<float>(rows);
    c.row = static_cast<int>(std::floor(y));
    // With a stagger the row count must be even (30, 16 and 10 below), so that the last row is odd
    // and meets row 0 across the seam with the usual offset.
    const float shift = (c.row & 1) ? stagger : 0.0f;
    const float x = u * static_cast<float>(cols) + shift;
    // Wrapped after the shift, so a unit cut by the right edge has the same column on both sides
    // and gets the same random tone.
    c.col = Wrap(static_cast<int>(std::floor(x)), cols);
    c.row = Wrap(c.row, rows);
    c.fx = Fract(x);
    c.fy = Fract(y);
    // Distances count in joint widths. With jointX 0.035, fx 0.0175 gives 0.5, the limit of the
    // joint; the neighbour adds the other half. The 1e-4 avoids dividing by zero when a joint has
    // no width.
    const float ex = std::min(c.fx, 1.0f - c.fx) / std::max(jointX, 1e-4f);
    const float ey = std::min(c.fy, 1.0f - c.fy) / std::max(jointY, 1e-4f);
    c.edge = std::min(ex, ey);
    c.joint = c.edge < 0.5f;
    return c;
}

Sample Plaster(float u, float v, Color tint) {
    const float blotch = Fbm(u, v, 6, 6, 4, 11);
    const float grain = Fbm(u, v, 96, 96, 2, 12);
    const float k = 0.95f + 0.10f * (blotch - 0.5f) + 0.08f * (grain - 0.5f);
    return {Scale(tint, k), grain * 0.7f + blotch * 0.3f};
}

Sample Brick(float u, float v, Color tint) {
    // Joint sizes are fractions of a unit: 0.035 / 10 across and 0.1 / 30 down come to 0.0035 and
    // 0.0033 of the picture, so the mortar looks about equally thick both ways.
    const Cell c = GridCell(u, v, 10, 30, 0.5f, 0.035f, 0.1f);
    const Color mortar(0.74f, 0.72f, 0.68f);
    const float grit = Fbm(u, v, 64, 64, 3, 21);
    if (c.joint) return {Scale(mortar, 0.9f + 0.2f * grit), 0.25f * grit};
    const float r = Rand(c.col, c.row, 22), r2 = Rand(c.col, c.row, 23);
    Color b = Scale(tint, 0.78f + 0.34f * r);
    b.g *= 0.92f + 0.16f * r2;  // some bricks redder, some browner
    const float speck = Fbm(u, v, 128, 128, 2, 24);
    const float bevel = Smooth(0.5f, 1.6f, c.edge);
    b = Scale(b, (0.86f + 0.22f * speck) * (0.85f + 0.15f * bevel));
    return {b, 0.55f + 0.35f * bevel + 0.1f * speck};
}

Sample WoodFloor(float u, float v, Color tint) {
    // 20 boards across v; each board row holds two planks with its own stagger.
    const int rows = 20;
    const float y = v * static_cast<float>(rows);
    const int row = Wrap(static_cast<int>(std::floor(y)), rows);
    const float fy = Fract(y);
    // The offset per row moves the plank ends from board to board. x still grows by exactly 2 over
    // the picture, so each row wraps.
    const float x = u * 2.0f + Rand(row, 0, 31);
    const int plank = Wrap(static_cast<int>(std::floor(x)), 2);
    const float fx = Fract(x);
    // Each distance is divided by its own gap width, 0.03 of a board's height or 0.004 of a
    // plank's length, so the two can be compared and the nearer gap wins.
    const float seam = std::min(std::min(fy, 1.0f - fy) / 0.03f, std::min(fx, 1.0f - fx) / 0.004f);
    const std::uint32_t seed = static_cast<std::uint32_t>(row * 7 + plank);
    const float tone = Rand(plank, row, 32);
    // Grain: noise stretched along the boards, bent into soft rings.
    const float g = Fbm(u, v, 6, 160, 3, 33 + seed % 5);
    const float rings = 0.5f + 0.5f * std::sin((g * 14.0f + Rand(plank, row, 34) * 6.0f) * 3.1416f);
    Color w = Scale(tint, 0.82f + 0.26f * tone);
    w = Scale(w, 0.88f + 0.12f * rings + 0.08f * (Fbm(u, v, 64, 512, 1, 35) - 0.5f));
    const float gap = Smooth(0.3f, 1.2f, seam);
    return {Scale(w, 0.55f + 0.45f * gap), 0.5f * gap + 0.1f * rings};
}

Sample Tiles(float u, float v, Color tint, int count, float joint, float glaze) {
    const Cell c = GridCell(u, v, count, count, 0.0f, joint, joint);
    const Color grout = Scale(tint, 0.72f);
    const float n = Fbm(u, v, 32, 32, 3, 41);
    if (c.joint) return {Scale(grout, 0.92f + 0.12f * n), 0.1f};
    const float tone = Rand(c.col, c.row, 42);
    const float bevel = Smooth(0.5f, 1.4f, c.edge);
    // `glaze` is the spread in tone from tile to tile: 0.06 gives a factor from 0.97 to 1.03,
    // centred on 1.
    Color t = Scale(tint, (1.0f - glaze * 0.5f + glaze * tone) * (0.96f + 0.06f * n));
    t = Scale(t, 0.9f + 0.1f * bevel);
    return {t, 0.4f + 0.6f * bevel};
}

Sample RoofTiles(float u, float v, Color tint) {
    const Cell c = GridCell(u, v, 20, 16, 0.5f, 0.02f, 0.02f);
    const float tone = Rand(c.col, c.row, 51);
    const float curve = std::sin(c.fx * 3.14159f);  // rounded across the tile
    const float lip = Smooth(0.78f, 1.0f, c.fy);    // shade under the row above
    const float n = Fbm(u, v, 64, 64, 2, 52);
    Color t = Scale(tint, (0.8f + 0.3f * tone) * (0.7f + 0.35f * curve) * (1.0f - 0.45f * lip));
    t = Scale(t, 0.92f + 0.14f * n);
    if (c.joint) t = Scale(t, 0.55f);
    // Height grows along fy and drops where the next row starts, which gives the normal map a step
    // like one row lying over another.
    return {t, c.joint ? 0.0f : 0.6f * curve + 0.4f * c.fy};
}

Sample Grass(float u, float v, Color tint) {
    const float patches = Fbm(u, v, 5, 5, 4, 61);
    const float blades = Fbm(u, v, 160, 48, 2, 62);
    const float fine = Noise(u, v, 256, 256, 63);
    const Color dark = Scale(tint, 0.62f), light = Color(tint.r * 1.25f, tint.g * 1.2f, tint.b, 1);
    // The sum can run from -0.2 to 1.2, so it is clamped to keep Mix between the two greens.
    Color g = Mix(dark, light, Mathf::Clamp01(patches * 0.9f + blades * 0.5f - 0.2f));
    g = Scale(g, 0.85f + 0.3f * fine);
    // A few dry, yellowish spots.
    const float dry = Smooth(0.62f, 0.8f, Fbm(u, v, 8, 8, 3, 64));
    g = Mix(g, Color(0.55f, 0.52f, 0.28f), dry * 0.35f);
    return {g, blades * 0.7f + fine * 0.3f};
}

Sample Paving(float u, float v, Color tint) {
    const Cell c = GridCell(u, v, 5, 10, 0.5f, 0.025f, 0.05f);
    const float n = Fbm(u, v, 48, 48, 3, 71);
    if (c.joint) return {Scale(tint, 0.5f + 0.1f * n), 0.0f};
    const float tone = Rand(c.col, c.row, 72);
    const float speck = Noise(u, v, 256, 256, 73);
    const float bevel = Smooth(0.5f, 1.5f, c.edge);
    Color p = Scale(tint, (0.85f + 0.25f * tone) * (0.9f + 0.12f * n + 0.08f * speck));
    p = Scale(p, 0.85f + 0.15f * bevel);
    return {p, 0.5f * bevel + 0.3f * n + 0.2f * speck};
}

Sample Concrete(float u, float v, Color tint) {
    const float cloud = Fbm(u, v, 4, 4, 5, 81);
    const float pores = Noise(u, v, 200, 200, 82);
    // Only noise above 0.88 starts a pore, which keeps them sparse. A full one darkens the colour
    // by 30% and lowers the height by 0.5.
    const float pore = Smooth(0.88f, 0.95f, pores);
    const Color c = Scale(tint, (0.93f + 0.12f * (cloud - 0.5f)) * (1.0f - 0.3f * pore));
    return {c, cloud * 0.5f + (1.0f - pore) * 0.5f};
}

Sample Stone(float u, float v, Color tint) {
    const int rows = 8;
    const float y = v * static_cast<float>(rows);
    const int row = Wrap(static_cast<int>(std::floor(y)), rows);
    const float fy = Fract(y);
    // Three to five blocks per course with cuts at random places; wraps because the cuts are
    // positions in [0, 1) of the course.
    const int blocks = 3 + static_cast<int>(Rand(row, 0, 91) * 3.0f);
    // Rand stays below 1, so there are 3, 4 or 5 blocks and six slots are enough.
    float cuts[6] = {};
    // Each cut stays between 0.2 and 0.8 of its own slot, so the cuts rise in order and no block
    // is narrower than 0.4 of a slot. With 4 blocks, cut 1 lies between 0.3 and 0.45.
    for (int i = 0; i < blocks; ++i)
        cuts[i] = (static_cast<float>(i) + 0.2f + 0.6f * Rand(row, i + 1, 92)) /
                  static_cast<float>(blocks);
    // Starts as the last block, moved one picture to the left, for a u before the first cut. With
    // cuts 0.1, 0.4 and 0.8, u = 0.05 keeps block 2 from -0.2 to 0.1, and u = 0.9 finds the same
    // block from 0.8 to 1.1.
    int block = blocks - 1;
    float left = cuts[blocks - 1] - 1.0f, right = cuts[0];
    for (int i = 0; i < blocks; ++i) {
        const float a = cuts[i], b = i + 1 < blocks ? cuts[i + 1] : cuts[0] + 1.0f;
        if (u >= a && u < b) {
            block = i;
            left = a;
            right = b;
            break;
        }
    }
    const float ex = std::min(u - left, right - u) * 3.0f / 0.03f;  // metres over the joint
    const float ey = std::min(fy, 1.0f - fy) * 0.375f / 0.015f;
    const float edge = std::min(ex, ey);
    const float n = Fbm(u, v, 24, 24, 4, 93);
    // The joint ends at 1 here, not at 0.5 as in GridCell, because the distances are divided by
    // half the joint's width.
    if (edge < 1.0f) return {Scale(tint, 0.55f + 0.1f * n), 0.0f};
    const float tone = Rand(block, row, 94);
    Color s = Scale(tint, (0.8f + 0.35f * tone) * (0.85f + 0.25f * n));
    s.b *= 0.95f + 0.1f * Rand(block, row, 95);
    const float bevel = Smooth(1.0f, 3.0f, edge);
    return {Scale(s, 0.85f + 0.15f * bevel), 0.5f * bevel + 0.5f * n};
}

Sample Carpet(float u, float v, Color tint) {
    const float pile = Noise(u, v, 256, 256, 101);
    const float loops = Fbm(u, v, 128, 128, 2, 102);
    const float tone = Fbm(u, v, 8, 8, 3, 103);
    return {Scale(tint, 0.9f + 0.1f * pile + 0.08f * (tone - 0.5f) + 0.05f * loops),
            pile * 0.6f + loops * 0.4f};
}

Sample Pattern(Kind kind, float u, float v, Color tint) {
    switch (kind) {
        case Kind::Plaster:
            return Plaster(u, v, tint);
        case Kind::Brick:
            return Brick(u, v, tint);
        case Kind::WoodFloor:
            return WoodFloor(u, v, tint);
        case Kind::FloorTiles:
            return Tiles(u, v, tint, 10, 0.03f, 0.06f);
        case Kind::WallTiles:
            return Tiles(u, v, tint, 20, 0.05f, 0.03f);
        case Kind::RoofTiles:
            return RoofTiles(u, v, tint);
        case Kind::Grass:
            return Grass(u, v, tint);
        case Kind::Paving:
            return Paving(u, v, tint);
        case Kind::Concrete:
            return Concrete(u, v, tint);
        case Kind::Stone:
            return Stone(u, v, tint);
        case Kind::Carpet:
            return Carpet(u, v, tint);
    }
    // A value outside the list gets the plain tint at one height, which yields a flat normal map.
    return {tint, 0.5f};
}

// How strongly each kind's relief shows in its normal map.
float Strength(Kind kind) {
    switch (kind) {
        case Kind::Plaster:
            return 0.35f;
        case Kind::Concrete:
        case Kind::Carpet:
            return 0.5f;
        case Kind::Grass:
            return 1.0f;
        default:
            return 2.5f;
    }
}

std::uint8_t ToByte(float v) {
    // Rounds to the nearest step after clamping, so patterns may overshoot: 1.2 gives 255, and 0.5
    // gives 128.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// The slope at a pixel is half the height difference of its two neighbours, taken with wrap-around
// so that a tiling height map gives tiling normals.
std::shared_ptr<Texture2D> NormalsOf(const std::vector<float>& h, int w, int ht, float strength) {
    auto out = std::make_shared<Texture2D>(w, ht);
    std::uint8_t* px = out->data();
    // Slopes per picture width, so a pattern looks the same at any size.
    const float k = strength * static_cast<float>(w) / 256.0f;
    auto at = [&](int x, int y) {
        return h[static_cast<size_t>(Wrap(y, ht)) * static_cast<size_t>(w) +
                 static_cast<size_t>(Wrap(x, w))];
    };
    for (int y = 0; y < ht; ++y)
        for (int x = 0; x < w; ++x) {
            // Doubling the size halves the height step between pixels, and k doubles to match: at
            // 512 it is twice `strength`.
            const float dx = (at(x + 1, y) - at(x - 1, y)) * 0.5f * k;
            const float dy = (at(x, y + 1) - at(x, y - 1)) * 0.5f * k;
            // The vector leans away from rising height. A level spot gives (0, 0, 1), stored as
            // 128, 128, 255.
            const Vector3 nv = Normalized(Vector3(-dx, -dy, 1.0f));
            std::uint8_t* p = px + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = ToByte(nv.x * 0.5f + 0.5f);
            p[1] = ToByte(nv.y * 0.5f + 0.5f);
            p[2] = ToByte(nv.z * 0.5f + 0.5f);
            p[3] = 255;
        }
    return out;
}

}  // namespace

Color ProceduralTextures::DefaultTint(Kind kind) {
    switch (kind) {
        case Kind::Plaster:
            return {0.93f, 0.91f, 0.87f};
        case Kind::Brick:
            return {0.64f, 0.31f, 0.22f};
        case Kind::WoodFloor:
            return {0.68f, 0.49f, 0.31f};
        case Kind::FloorTiles:
            return {0.86f, 0.84f, 0.80f};
        case Kind::WallTiles:
            return {0.92f, 0.94f, 0.95f};
        case Kind::RoofTiles:
            return {0.62f, 0.27f, 0.18f};
        case Kind::Grass:
            return {0.32f, 0.52f, 0.20f};
        case Kind::Paving:
            return {0.68f, 0.66f, 0.62f};
        case Kind::Concrete:
            return {0.70f, 0.70f, 0.68f};
        case Kind::Stone:
            return {0.72f, 0.68f, 0.60f};
        case Kind::Carpet:
            return {0.55f, 0.56f, 0.60f};
    }
    return Color::white();
}

// PictureCache puts this size in its file names and checks file lengths against it, so a change
// here makes new files for that kind.
int ProceduralTextures::DefaultSize(Kind kind) {
    switch (kind) {
        case Kind::Plaster:
        case Kind::Grass:
        case Kind::Concrete:
        case Kind::Carpet:
            return 256;
        default:
            return 512;
    }
}

// Sizes below 16 are raised to 16, so the pictures can be larger than asked for.
ProceduralTextures::Maker::Maker(Kind kind, int size, Color tint)
    : kind_(kind), tint_(tint), n_(std::max(size, 16)) {
    out_.albedo = std::make_shared<Texture2D>(n_, n_);
    height_.resize(static_cast<size_t>(n_) * n_);
}

// Call until it returns true. The normals wait for a call of their own because the first row reads
// the last one through the wrap: 256 rows at 64 a call take four calls, and the fifth builds the
// normal map. Its presence marks the end, so later calls change nothing.
bool ProceduralTextures::Maker::Step(int rows) {
    if (out_.normalMap) return true;
    if (next_ == n_) {
        out_.normalMap = NormalsOf(height_, n_, n_, Strength(kind_));
        height_ = {};
        return true;
    }
    const int n = n_;
    // Takes at least one row, so a loop on Step always ends. Limiting to the rows left before
    // adding keeps the INT_MAX that Make passes from overflowing.
    const int end = next_ + std::min(std::max(rows, 1), n - next_);
    std::uint8_t* px = out_.albedo->data();
    for (int y = next_; y < end; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples pixel centres, so u and v stay between 0 and 1: at n = 256 the first is
            // about 0.002 and the last 0.998.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
            const Sample s = Pattern(kind_, u, v, tint_);
            std::uint8_t* p = px + (static_cast<size_t>(y) * n + x) * 4;
            p[0] = ToByte(s.color.r);
            p[1] = ToByte(s.color.g);
            p[2] = ToByte(s.color.b);
            p[3] = 255;
            height_[static_cast<size_t>(y) * n + x] = s.height;
        }
    next_ = end;
    return false;
}

ProceduralTextures::Pictures ProceduralTextures::Make(Kind kind, int size, Color tint) {
    Maker maker(kind, size, tint);
    // Two calls: the first fills all rows, the second builds the normal map and returns true.
    while (!maker.Step(std::numeric_limits<int>::max())) {
    }
    return maker.pictures();
}

std::shared_ptr<Texture2D> ProceduralTextures::Dash() {
    auto t = std::make_shared<Texture2D>(32, 8);
    // Half the length is opaque and half clear, so repeating it along x gives equal dashes and
    // gaps.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) t->SetPixel(x, y, Color(1, 1, 1, x < 16 ? 1.0f : 0.0f));
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::White() {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->SetPixel(0, 0, Color::white());
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::NormalMapFromHeight(const Texture2D& source,
                                                                   float strength) {
    const int w = source.width(), h = source.height();
    if (w <= 0 || h <= 0) return std::make_shared<Texture2D>();
    std::vector<float> height(static_cast<size_t>(w) * h);
    // The weights add up to 1, so bytes give heights from 0 to 1; alpha is ignored. NormalsOf
    // wraps, so the border of a source that does not tile takes its slope partly from the opposite
    // edge.
    const auto& px = source.pixels();
    for (size_t i = 0; i < height.size(); ++i)
        height[i] = (0.3f * px[i * 4] + 0.59f * px[i * 4 + 1] + 0.11f * px[i * 4 + 2]) / 255.0f;
    return NormalsOf(height, w, h, strength);
}

std::shared_ptr<Texture2D> ProceduralTextures::Downsample(const Texture2D& source, int size) {
    size = std::max(size, 1);
    auto out = std::make_shared<Texture2D>(size, size);
    const int w = source.width(), h = source.height();
    if (w <= 0 || h <= 0) return out;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Averages a block of the source. Integer division shares out uneven sizes: 5 columns
            // into 2 gives 0 to 1 and 2 to 4. When the source is smaller than the output, max
            // keeps the block from being empty, which would make `inv` divide by zero.
            const int x0 = x * w / size, x1 = std::max(x0 + 1, (x + 1) * w / size);
            const int y0 = y * h / size, y1 = std::max(y0 + 1, (y + 1) * h / size);
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Color c = source.GetPixel(sx, sy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                }
            const float inv = 1.0f / static_cast<float>((x1 - x0) * (y1 - y0));
            out->SetPixel(x, y, Color(r * inv, g * inv, b * inv, a * inv));
        }
    return out;
}

}  // namespace engine
