#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Builds an SVG picture element by element. Coordinates are user units of the view box (x to
// the right, y down); `style` texts are SVG presentation attributes written as given
// (fill="#222" stroke="none"). Texts are escaped for XML; bytes that are not UTF-8 and control
// characters become '?', so that any name gives a readable file.
class SvgDocument {
  public:
    // The picture is `width` x `height` user units, printed at `unitsPerMillimetre`.
    SvgDocument(float width, float height, float unitsPerMillimetre);

    // A closed shape per ring; holes by the even-odd rule.
    void Polygons(const std::vector<std::vector<Vector2>>& rings, const std::string& style);
    void Polyline(const std::vector<Vector2>& points, const std::string& style);
    void Line(const Vector2& a, const Vector2& b, const std::string& style);
    void Rect(const Vector2& min, const Vector2& size, const std::string& style);
    // A circular arc of `radius` from `from` to `to`, turning clockwise on screen if `clockwise`.
    void Arc(const Vector2& from, const Vector2& to, float radius, bool clockwise,
             const std::string& style);
    // `anchor` is start, middle or end; `degrees` turns the text clockwise around (x, y).
    void Text(const Vector2& at, const std::string& text, float size, const std::string& anchor,
              float degrees = 0.0f, const std::string& style = "");
    void BeginGroup(const std::string& attributes);
    void EndGroup();

    std::string str() const;

    static std::string Escape(const std::string& text);

  private:
    float width_, height_, unitsPerMillimetre_;
    std::string body_;
};

}  // namespace engine
