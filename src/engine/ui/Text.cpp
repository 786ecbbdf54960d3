/*
 * Gives a label's text without its markup tags and measures the size it needs from that, so tags
 * add no width.
 */
#include "engine/ui/Text.h"

#include <array>

#include "engine/ui/TextMetrics.h"

namespace engine::ui {

namespace {

// Tags read as markup; anything else in angle brackets is shown as typed.
bool IsMarkupTag(const std::string& tag) {
    // Both "/color" and "color=#ff0000" come down to "color"; the comparison is exact, so a
    // capital "B" is no tag.
    std::string name = tag;
    if (!name.empty() && name[0] == '/') name.erase(0, 1);
    size_t end = name.find_first_of("= ");
    if (end != std::string::npos) name.resize(end);
    static const std::array<const char*, 5> kTags{"b", "i", "color", "size", "material"};
    for (const char* t : kTags)
        if (name == t) return true;
    return false;
}

}  // namespace

std::string Text::displayedText() const {
    return supportRichText ? StripRichText(text) : text;
}

Vector2 Text::preferredSize() const {
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    return TextMetrics::Size(displayedText(), static_cast<float>(fontSize), lineSpacing, bold);
}

std::string Text::StripRichText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            if (close != std::string::npos && IsMarkupTag(s.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // A '<' that opens no known tag is kept and the scan resumes one character later, so a
        // real tag after it is still found.
        out += s[i++];
    }
    return out;
}

}  // namespace engine::ui
