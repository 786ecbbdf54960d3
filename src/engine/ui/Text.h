#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

// A text label, UTF-8. With supportRichText, tags such as <b>, <i> and <color=#rrggbb> in the
// text are read as markup when drawn; StripRichText gives the plain characters.
class Text final : public Graphic {
  public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    std::string text;
    // Font resource name; empty for the default font.
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1.0f;

    // The text without markup tags (the text itself when rich text is off).
    std::string displayedText() const;
    // The size that shows the displayed text unbroken: its widest line by its lines' height
    // (what a layout group or size fitter gives the text's object).
    Vector2 preferredSize() const;
    static std::string StripRichText(const std::string& s);
};

}  // namespace engine::ui
