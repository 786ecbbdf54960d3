#pragma once

#include <functional>
#include <string_view>

#include "engine/math/Math.h"

namespace engine::ui {

// Sizes of text for layouts, in interface units. The drawer plugs in its real font while it
// runs; without it (headless, or before the window opens) an estimate from the average advance
// of DejaVu Sans stands in, on the wide side so that fitted widgets do not cut their text.
class TextMetrics {
  public:
    // The width of one line of plain UTF-8 text at `fontSize`.
    using LineWidth = std::function<float(std::string_view line, float fontSize, bool bold)>;

    // Null goes back to the estimate.
    static void SetMeasure(LineWidth measure);
    static bool hasMeasure();

    static float Width(std::string_view line, float fontSize, bool bold);
    // The advance from one line to the next, as the drawer sets lines.
    static float LineHeight(float fontSize, float lineSpacing) {
        return fontSize * 1.2f * lineSpacing;
    }
    // The widest line and the height of all lines of `text` (broken at '\n' only).
    static Vector2 Size(std::string_view text, float fontSize, float lineSpacing, bool bold);
};

}  // namespace engine::ui
