#include "engine/render/Texture2D.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// PNG rows go through zlib at its fastest level: stb's own deflate takes several times as long
// for a larger file. The buffer is malloc'ed because stb frees it with free().
unsigned char* DeflateFast(const unsigned char* data, int size, int* outSize, int /*quality*/) {
    uLongf capacity = compressBound(static_cast<uLong>(size));
    auto* out = static_cast<unsigned char*>(std::malloc(capacity));
    if (!out) return nullptr;
    if (compress2(out, &capacity, data, static_cast<uLong>(size), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outSize = static_cast<int>(capacity);
    return out;
}
}  // namespace

// The one translation unit that holds the stb image code. Only PNG and JPEG are decoded: the
// other formats stb knows have weak signatures, and stray bytes must not pass as a picture.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ZLIB_COMPRESS DeflateFast
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Copies rows in reverse order: between bottom-first pixels and top-first files.
void FlipRows(const std::uint8_t* src, std::uint8_t* dst, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + row * static_cast<size_t>(height - 1 - y), src + row * y, row);
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Texture2D::Texture2D(int width, int height) {
    Reinitialize(width, height);
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!decoded) return false;
    if (w <= 0 || h <= 0) {
        stbi_image_free(decoded);
        return false;
    }
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    FlipRows(decoded, pixels.data(), w, h);
    stbi_image_free(decoded);
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
    return true;
}

bool Texture2D::LoadImage(std::string_view bytes) {
    return LoadImage(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    std::vector<std::uint8_t> topFirst(pixels_.size());
    FlipRows(pixels_.data(), topFirst.data(), width_, height_);
    // One row filter (each byte less the mean of its left and upper neighbours) instead of
    // trying all five per row: pictures of the app come out as small and in half the time.
    stbi_write_force_png_filter = 3;
    if (!stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, topFirst.data(), width_ * 4))
        out.clear();
    return out;
}

}  // namespace engine
