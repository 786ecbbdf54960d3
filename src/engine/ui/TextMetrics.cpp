/*
 * Measures text through one width function shared by the whole program, which can be swapped at
 * run time; while none is set, Width falls back to counting letters. Size cuts a text at its line
 * breaks and asks Width about each piece, so both follow whichever measure is set when they are
 * called.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <utility>

namespace engine::ui {

namespace {

TextMetrics::LineWidth& Measure() {
    static TextMetrics::LineWidth measure;
    return measure;
}

// DejaVu Sans averages about 0.47 em a letter (bold 0.54) over interface words; the estimate
// takes a little more.
float EstimatedWidth(std::string_view line, float fontSize, bool bold) {
    int letters = 0;
    // Bytes of the form 10xxxxxx continue a code point and are not counted: "é" is two bytes but
    // one letter.
    for (char c : line) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return static_cast<float>(letters) * fontSize * (bold ? 0.58f : 0.52f);
}

}  // namespace

void TextMetrics::SetMeasure(LineWidth measure) {
    Measure() = std::move(measure);
}

bool TextMetrics::hasMeasure() {
    return static_cast<bool>(Measure());
}

float TextMetrics::Width(std::string_view line, float fontSize, bool bold) {
    if (line.empty() || fontSize <= 0.0f) return 0.0f;
    return Measure() ? Measure()(line, fontSize, bold) : EstimatedWidth(line, fontSize, bold);
}

Vector2 TextMetrics::Size(std::string_view text, float fontSize, float lineSpacing, bool bold) {
    float width = 0.0f;
    int lines = 0;
    for (size_t start = 0;; ++lines) {
        size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        width = std::max(width, Width(line, fontSize, bold));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The loop ends before counting the last line, hence the + 1: "a\nb" leaves lines at 1 and
    // gives two line heights.
    return {width, static_cast<float>(lines + 1) * LineHeight(fontSize, lineSpacing)};
}

}  // namespace engine::ui
