/*
 * Keeps one shared hover label that other code drives through the static Show and Hide. Awake
 * registers the instance and finds the backdrop and text, ShowText sets the text and sizes the
 * backdrop around it, and Place puts it beside the pointer and inside the screen. While shown is
 * set, LateUpdate repeats the placing, so the label follows the pointer without another Show.
 */
#include "ui/projects/Tooltip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Corvane::Designer {

namespace {

// No text measuring without a font backend: an average glyph is a little over half the size.
float ApproxTextWidth(const std::string& text, int fontSize) {
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so a two-byte letter counts once.
    int glyphs = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++glyphs;
    return static_cast<float>(glyphs) * static_cast<float>(fontSize) * 0.56f;
}

}  // namespace

void Tooltip::Awake() {
    if (!instance) instance = this;
    if (!background) {
        gameObject()->Walk([&](const engine::GameObject* go) {
            if (go != gameObject() && go->name == "Background")
                background = const_cast<engine::GameObject*>(go);
            return !background;
        });
    }
    if (!label && background) label = background->GetComponentInChildren<engine::ui::Text>(true);
    if (background) background->SetActive(shown);
}

void Tooltip::Show(const std::string& text) {
    if (instance) instance->ShowText(text);
}

void Tooltip::Hide() {
    if (!instance) return;
    if (instance->background) instance->background->SetActive(false);
    instance->shown = false;
}

void Tooltip::ShowText(const std::string& text) {
    // Without a mouse or one of the parts nothing changes, not even shown.
    if (!engine::Input::mousePresent() || !background || !label) return;
    label->text = text;
    if (auto* rt = background->GetComponent<engine::ui::RectTransform>()) {
        const float lineHeight = static_cast<float>(label->fontSize) * 1.4f;
        // Four glyphs at font size 20 with the default padding give 44.8 + 24 = 68.8 by 28 + 12 =
        // 40.
        rt->sizeDelta = {ApproxTextWidth(text, label->fontSize) + 2 * padding.x,
                         lineHeight + 2 * padding.y};
    }
    background->SetActive(true);
    shown = true;
    Place();
}

void Tooltip::LateUpdate() {
    if (shown) Place();
}

void Tooltip::Place() {
    auto* rt = background ? background->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    rt->SetPosition({pointer.x + offset.x, pointer.y + offset.y, 0.0f});
    // Pushed back onto the screen near its right and bottom edges.
    engine::ui::Rect r = rt->ScreenRect();
    const float sw = static_cast<float>(engine::Input::screenWidth());
    engine::Vector2 shift{0.0f};
    // On a 1920 wide screen a label from 1850 to 1950 moves by -30. The max stops the move at the
    // left edge: a label from 100 to 2100 moves by -100, not -180, so that the start of the text
    // stays visible.
    if (r.xMax() > sw) shift.x = std::max(-r.xMin(), sw - r.xMax());
    if (r.yMin() < 0.0f) shift.y = -r.yMin();
    if (shift != engine::Vector2(0.0f)) {
        engine::Vector3 p = rt->position();
        rt->SetPosition({p.x + shift.x, p.y + shift.y, p.z});
    }
}

std::string Tooltip::CurrentText() const {
    return shown && label ? label->text : std::string();
}

}  // namespace Corvane::Designer
