/*
 * Writes the slider's value into the shared tooltip on each frame while the pointer is over it.
 * The base class's pointer events set the flag that Update tests, and Update then formats the
 * value, adds the suffix and shows it. FormatNumber has Parse turn the pattern into digit counts,
 * then rounds, trims, pads and groups the digits itself.
 */
#include "ui/projects/SliderTooltipHandler.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "ui/projects/Tooltip.h"

namespace Corvane::Designer {

namespace {

// The least number of integer digits, the least and most decimals, and whether thousands are
// separated.
struct Pattern {
    int minInt = 1;
    int minFrac = 0;
    int maxFrac = 0;
    bool grouping = false;
};

Pattern Parse(const std::string& f) {
    Pattern p;
    if (f.empty()) {
        p.maxFrac = 2;
        p.minFrac = 2;
        return p;
    }
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(f[0])));
    if ((kind == 'F' || kind == 'N') &&
        (f.size() == 1 || std::isdigit(static_cast<unsigned char>(f[1])))) {
        int digits = f.size() > 1 ? std::atoi(f.c_str() + 1) : 2;
        p.minFrac = p.maxFrac = digits;
        p.grouping = kind == 'N';
        return p;
    }
    // In a custom pattern each 0 is a required digit and each # after the point an optional one:
    // "0.##" gives minInt 1, minFrac 0 and maxFrac 2.
    p.minInt = 0;
    bool frac = false;
    for (char c : f) {
        if (c == '.') {
            frac = true;
        } else if (c == ',' && !frac) {
            p.grouping = true;
        } else if (c == '0') {
            if (frac) {
                ++p.minFrac;
                ++p.maxFrac;
            } else {
                ++p.minInt;
            }
        } else if (c == '#' && frac) {
            ++p.maxFrac;
        }
    }
    return p;
}

}  // namespace

std::string SliderTooltipHandler::FormatNumber(double value, const std::string& pattern) {
    const Pattern p = Parse(pattern);
    const double scale = std::pow(10.0, p.maxFrac);
    double rounded = std::round(std::fabs(value) * scale) / scale;
    // Tested after rounding, so that -0.004 with two decimals gives "0.00" without a minus sign.
    const bool negative = value < 0 && rounded != 0.0;

    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", p.maxFrac, rounded);
    std::string digits = buf;
    std::string intPart = digits.substr(0, digits.find('.'));
    std::string fracPart = p.maxFrac > 0 ? digits.substr(digits.find('.') + 1) : std::string();
    // Drops the optional zeros: with "0.##", 2.50 becomes "2.5" and 3.00 becomes "3".
    while (static_cast<int>(fracPart.size()) > p.minFrac && fracPart.back() == '0')
        fracPart.pop_back();
    if (intPart == "0" && p.minInt == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < p.minInt) intPart.insert(0, "0");
    // Works from the right so that earlier insertions do not move later ones: "1234567" gets
    // commas at 4 and then 1, giving "1,234,567".
    if (p.grouping)
        for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(static_cast<size_t>(i), ",");

    std::string out = negative ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) out += "." + fracPart;
    if (out.empty() || out == "-") out = "0";
    return out;
}

void SliderTooltipHandler::Start() {
    if (!slider) slider = GetComponent<engine::ui::Slider>();
}

void SliderTooltipHandler::Update() {
    if (!handled || !slider) return;
    text = FormatNumber(slider->value(), format) + suffix;
    Tooltip::Show(text);
}

}  // namespace Corvane::Designer
