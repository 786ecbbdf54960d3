/*
 * Tests how Texture2D reads and writes pixels and how it loads and encodes picture files. Memory
 * holds the bottom row first and files the top row first, so loading and encoding each have to
 * flip the rows. A flip missing from both would cancel out in a round trip, which is why files are
 * also written and read here with stb directly. Input that cannot be loaded must leave the texture
 * as it was.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture2D.h"

// Declarations only: the code lives in the engine, which is the reference these tests compare
// against for the file layout (top row first).
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

using engine::Color;
using engine::Texture2D;

namespace {
// stb hands the encoded file over in pieces, so each call appends to the vector passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data),
                static_cast<std::uint8_t*>(data) + size);
}

// A w x h file picture whose top row is red and every other row blue.
std::vector<std::uint8_t> TopRedFile(int w, int h, bool jpeg) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = y == 0 ? 255 : 0;
            p[1] = 0;
            p[2] = y == 0 ? 0 : 255;
            p[3] = 255;
        }
    std::vector<std::uint8_t> out;
    // Quality 100 keeps the JPEG's colours near enough for a small tolerance. The PNG writer also
    // needs the length of a row in bytes.
    if (jpeg)
        stbi_write_jpg_to_func(Append, &out, w, h, 4, rgba.data(), 100);
    else
        stbi_write_png_to_func(Append, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

bool Near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}
}  // namespace

TEST(Texture2DTest, PixelsAreClampedOnReadAndIgnoredOutsideOnWrite) {
    Texture2D t(3, 2);
    EXPECT_EQ(t.pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(t.GetPixel(1, 1), Color::clear());
    t.SetPixel(0, 0, Color::red());
    t.SetPixel(2, 1, Color(0.2f, 0.4f, 0.6f, 0.8f));
    // The three writes miss by one column or row. Unchecked, (3, 0) would land on pixel (0, 1) and
    // (-1, 1) on (2, 0), since 1 * 3 - 1 = 2, and (0, 2) would fall past the end of the buffer.
    t.SetPixel(3, 0, Color::white());
    t.SetPixel(-1, 1, Color::white());
    t.SetPixel(0, 2, Color::white());
    struct Row {
        int x, y;
        Color expected;
    };
    // Channels are kept as bytes, so 0.2 reads back as 51 / 255. Positions outside give the
    // nearest corner: (-5, -5) reads (0, 0) and (9, 9) reads (2, 1).
    const Row rows[] = {
        {0, 0, Color::red()},
        {-5, -5, Color::red()},
        {2, 1, Color(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 204 / 255.0f)},
        {9, 9, Color(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 204 / 255.0f)},
        {1, 0, Color::clear()},
        {0, 1, Color::clear()},
    };
    for (const Row& r : rows) EXPECT_EQ(t.GetPixel(r.x, r.y), r.expected) << r.x << "," << r.y;
    int white = 0;
    // Looks at the green byte, which is 255 in none of the pixels written inside but would be in a
    // stray white one.
    for (size_t i = 0; i < t.pixels().size(); i += 4) white += t.pixels()[i + 1] == 255;
    EXPECT_EQ(white, 0) << "no write outside landed anywhere";

    // A negative side makes an empty picture, which can still be read and encoded without touching
    // a pixel.
    Texture2D empty(-4, 2);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.GetPixel(0, 0), Color::clear());
    EXPECT_TRUE(empty.EncodeToPNG().empty());
}

TEST(Texture2DTest, FilesStartWithTheTopRowWhichIsTheLastRowInMemory) {
    for (bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "jpeg" : "png");
        Texture2D t;
        ASSERT_TRUE(t.LoadImage(TopRedFile(16, 8, jpeg)));
        EXPECT_EQ(t.width(), 16);
        EXPECT_EQ(t.height(), 8);
        // JPEG is lossy, while a PNG must give the colours back exactly.
        const float tolerance = jpeg ? 0.1f : 0.0f;
        EXPECT_TRUE(Near(t.GetPixel(3, 7), Color::red(), tolerance));
        EXPECT_TRUE(Near(t.GetPixel(3, 0), Color::blue(), tolerance));
    }

    Texture2D t(2, 3);
    t.SetPixel(1, 2, Color::green());
    std::vector<std::uint8_t> png = t.EncodeToPNG();
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin(), png.begin() + 4), "\x89PNG");
    int w = 0, h = 0, n = 0;
    stbi_uc* file = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    // Top-left of the file is (0, 2) in memory: x = 1 of the top row is green.
    EXPECT_EQ(file[4 + 1], 255);
    EXPECT_EQ(file[4 + 3], 255);
    stbi_image_free(file);
}

TEST(Texture2DTest, EncodeThenLoadGivesTheSamePixels) {
    // Noise, in a tiny picture and in one big enough to need many compressed blocks.
    for (const auto& [w, h] : {std::pair{5, 3}, std::pair{700, 500}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Texture2D t(w, h);
        std::uint32_t seed = 12345;
        for (std::uint8_t& b : std::span(t.data(), t.pixels().size())) {
            // A fixed seed gives the same noise in each run. The byte is taken from the top of the
            // number because the low bits of such a generator repeat after a short while. Alpha is
            // noise too, so colours must survive under any alpha.
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(seed >> 24);
        }
        // Starts at another size, so loading has to replace the size along with the pixels.
        Texture2D back(1, 1);
        ASSERT_TRUE(back.LoadImage(t.EncodeToPNG()));
        EXPECT_EQ(back.width(), w);
        EXPECT_EQ(back.height(), h);
        EXPECT_EQ(back.pixels(), t.pixels());
    }
}

TEST(Texture2DTest, BadDataIsRefusedAndKeepsThePicture) {
    std::vector<std::uint8_t> png = TopRedFile(4, 4, false);
    // Half the file still has the signature, so it can be refused only once the decoder gets
    // further in.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> signatureOnly(png.begin(), png.begin() + 8);
    // Formats outside PNG and JPEG are not pictures here.
    std::vector<std::uint8_t> bmp = {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0};
    // TGA files have no signature at the start, so a decoder that tries many formats may take such
    // bytes for a picture.
    std::vector<std::uint8_t> tgaLike = {0, 0, 2, 0, 0, 0,  0, 0, 0, 0, 0,
                                         0, 1, 0, 1, 0, 24, 0, 1, 2, 3};
    const std::pair<const char*, std::vector<std::uint8_t>> rows[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated png", truncated},
        {"png signature only", signatureOnly},
        {"bmp", bmp},
        {"tga-like header", tgaLike},
    };
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        Texture2D t(2, 1);
        t.SetPixel(1, 0, Color::red());
        EXPECT_FALSE(t.LoadImage(bytes));
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.height(), 1);
        EXPECT_EQ(t.GetPixel(1, 0), Color::red());
    }
}
