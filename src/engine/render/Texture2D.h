#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// An RGBA picture with 8 bits per channel, held in memory only (no GL object), so that pictures
// can be made, read and written headless. Row 0 is the bottom of the picture, as GL reads a frame
// back; image files start with the top row, so loading and encoding flip the rows.
class Texture2D {
  public:
    Texture2D() = default;
    // Transparent black. Negative sizes count as 0.
    Texture2D(int width, int height);

    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4 bytes, R G B A, bottom row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint8_t* data() { return pixels_.data(); }

    // New size, every pixel transparent black.
    void Reinitialize(int width, int height);

    // Coordinates outside the picture are clamped to its edge; an empty picture reads as clear.
    Color GetPixel(int x, int y) const;
    // Writes outside the picture are ignored.
    void SetPixel(int x, int y, const Color& color);

    // Replaces size and pixels with the decoded PNG or JPEG. On bad data returns false and keeps
    // the picture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    bool LoadImage(std::string_view bytes);

    // The picture as a PNG file; empty for a picture without pixels.
    std::vector<std::uint8_t> EncodeToPNG() const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
