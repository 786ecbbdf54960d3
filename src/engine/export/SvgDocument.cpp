/*
 * Collects SVG elements as text in the order of the calls, so later shapes are painted over
 * earlier ones. The drawing methods append to one body string, with coordinates formatted by Num;
 * str wraps that body in the header and a white background and leaves it unchanged. Text content
 * passes through Escape, but styles, anchors and group attributes do not. The caller must pair
 * BeginGroup with EndGroup, as nothing here counts them.
 */
#include "engine/export/SvgDocument.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Rounds to two decimals: 12.3456 becomes 1234.56, then 1235, and is written as 12.35. NaN and
// infinity are written as 0, since SVG has no such numbers.
std::string Num(float v) {
    if (!std::isfinite(v)) v = 0.0f;
    // A hundredth of a unit is far below what a printed plan shows.
    v = std::round(v * 100.0f) / 100.0f;
    if (v == 0.0f) v = 0.0f;  // no "-0"
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

std::string Point(const Vector2& p) {
    return Num(p.x) + "," + Num(p.y);
}

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
size_t Utf8Length(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 0x6, so two bytes. A
    // continuation byte such as 0xA9 matches no case and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Must come before the loop, so that a sequence cut short by the end of the string is not read
    // past it.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 0;
    return n;
}

}  // namespace

SvgDocument::SvgDocument(float width, float height, float unitsPerMillimetre)
    : width_(width), height_(height), unitsPerMillimetre_(unitsPerMillimetre) {}

std::string SvgDocument::Escape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8Length(text, i);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Only one byte is skipped, so reading picks up again at the next valid character. Tabs
        // and line breaks count as control characters here and become '?' too.
        if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F))) {
            out += '?';
            ++i;
            continue;
        }
        if (n == 1) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                case '\'':
                    out += "&apos;";
                    break;
                default:
                    out += static_cast<char>(c);
            }
        } else {
            out.append(text, i, n);
        }
        i += n;
    }
    return out;
}

// All rings go into one path, because the even-odd rule works within a path: a ring inside another
// then cuts a hole. Rings with fewer than 3 points are dropped, and if none is left no element is
// written.
void SvgDocument::Polygons(const std::vector<std::vector<Vector2>>& rings,
                           const std::string& style) {
    std::string d;
    for (const auto& ring : rings) {
        if (ring.size() < 3) continue;
        d += "M" + Point(ring[0]);
        for (size_t i = 1; i < ring.size(); ++i) d += "L" + Point(ring[i]);
        d += "Z";
    }
    if (!d.empty()) body_ += "<path fill-rule=\"evenodd\" d=\"" + d + "\" " + style + "/>\n";
}

// The element already has a fill attribute, so the style must not bring another: XML does not
// allow an attribute twice. The same holds for Arc.
void SvgDocument::Polyline(const std::vector<Vector2>& points, const std::string& style) {
    std::string p;
    for (const Vector2& v : points) p += (p.empty() ? "" : " ") + Point(v);
    body_ += "<polyline fill=\"none\" points=\"" + p + "\" " + style + "/>\n";
}

void SvgDocument::Line(const Vector2& a, const Vector2& b, const std::string& style) {
    body_ += "<line x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" +
             Num(b.y) + "\" " + style + "/>\n";
}

void SvgDocument::Rect(const Vector2& min, const Vector2& size, const std::string& style) {
    body_ += "<rect x=\"" + Num(min.x) + "\" y=\"" + Num(min.y) + "\" width=\"" + Num(size.x) +
             "\" height=\"" + Num(size.y) + "\" " + style + "/>\n";
}

void SvgDocument::Arc(const Vector2& from, const Vector2& to, float radius, bool clockwise,
                      const std::string& style) {
    // The flags after the radii are rotation 0, large-arc 0 and the sweep. Large-arc 0 picks the
    // shorter way round, so an arc spans at most half a turn.
    body_ += "<path fill=\"none\" d=\"M" + Point(from) + "A" + Num(radius) + "," + Num(radius) +
             " 0 0 " + (clockwise ? "1 " : "0 ") + Point(to) + "\" " + style + "/>\n";
}

void SvgDocument::Text(const Vector2& at, const std::string& text, float size,
                       const std::string& anchor, float degrees, const std::string& style) {
    body_ += "<text x=\"" + Num(at.x) + "\" y=\"" + Num(at.y) + "\" font-size=\"" + Num(size) +
             "\" text-anchor=\"" + anchor + "\"";
    // The turn is about the text's own anchor point, so its position does not move.
    if (degrees != 0.0f)
        body_ += " transform=\"rotate(" + Num(degrees) + " " + Num(at.x) + " " + Num(at.y) + ")\"";
    if (!style.empty()) body_ += " " + style;
    body_ += ">" + Escape(text) + "</text>\n";
}

void SvgDocument::BeginGroup(const std::string& attributes) {
    body_ += "<g " + attributes + ">\n";
}

void SvgDocument::EndGroup() {
    body_ += "</g>\n";
}

// The view box keeps the drawing units while width and height give the paper size: 1000 x 500
// units at 5 per millimetre print as 200mm x 100mm. A scale that is not positive counts as 1,
// which avoids a division by zero.
std::string SvgDocument::str() const {
    const float mm = unitsPerMillimetre_ > 0 ? unitsPerMillimetre_ : 1.0f;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           Num(width_ / mm) + "mm\" height=\"" + Num(height_ / mm) + "mm\" viewBox=\"0 0 " +
           Num(width_) + " " + Num(height_) + "\">\n" + "<rect width=\"100%\" height=\"100%\" " +
           "fill=\"#ffffff\"/>\n" + body_ + "</svg>\n";
}

}  // namespace engine
