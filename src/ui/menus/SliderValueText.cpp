/*
 * Copies a slider's value into a label, looking every frame but writing only when the value
 * differs from the last one shown.
 */
#include "ui/menus/SliderValueText.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tovrin {

void SliderValueText::Start() {
    if (!text) text = GetComponent<engine::ui::Text>();
    Show();
}

void SliderValueText::Update() {
    // Code may move the slider without telling anyone; a look each frame costs one compare.
    Show();
}

std::string SliderValueText::Describe(float value) const {
    if (!names.empty()) {
        // With three names, 1.6 rounds to 2 and gives the third name, while 3 gives an empty text.
        const int i = engine::Mathf::RoundToInt(value);
        return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : std::string();
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fm", static_cast<double>(value));
    return buf;
}

void SliderValueText::Show() {
    if (!slider || !text) return;
    const float v = slider->value();
    // Without shown_, a slider that starts at 0 would match shownValue_ and its label would never
    // be written.
    if (shown_ && v == shownValue_) return;
    shown_ = true;
    shownValue_ = v;
    text->text = Describe(v);
}

}  // namespace Tovrin
