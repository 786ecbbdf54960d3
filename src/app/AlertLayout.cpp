/*
 * Switches an alert between the layout it was made with and a card computed from the screen's
 * width. Awake records the position, size and type size of the named parts. Update compares the
 * recorded window width with the width of this object's own rect, and Apply writes either the
 * recorded values or the card's. The records stay as Awake made them, so going back to the wide
 * layout restores them exactly.
 */
#include "app/AlertLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tovrin {

namespace ui = engine::ui;
using engine::Vector2;

namespace {

// The narrow card, in interface units: a fingertip's buttons and type that a phone shows well.
constexpr float kPadding = 24.0f;
constexpr float kTitleHeight = 56.0f;
constexpr float kContentHeight = 112.0f;
constexpr float kButtonHeight = 56.0f;
constexpr float kGap = 12.0f;
constexpr int kTitleSize = 26;
constexpr int kContentSize = 20;
constexpr int kButtonSize = 20;

// Gives the first match the walk meets below root, or null. Root itself is passed over even when
// it has the name.
engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    engine::GameObject* found = nullptr;
    root->Walk([&](const engine::GameObject* go) {
        if (!found && go != root && go->name == name) found = const_cast<engine::GameObject*>(go);
        return !found;
    });
    return found;
}

void SetFont(engine::GameObject* go, int size) {
    for (ui::Text* t : go->GetComponentsInChildren<ui::Text>(true)) t->fontSize = size;
}

}  // namespace

void AlertLayout::Awake() {
    // The window comes first because Update takes the first record's width as the window's.
    for (const char* name : {"Window", "TitleText", "ContentText", "CancelBtn", "OkBtn"})
        if (engine::GameObject* go = Find(gameObject(), name)) {
            auto* rt = go->GetComponent<ui::RectTransform>();
            const auto* text = go->GetComponentInChildren<ui::Text>(true);
            // The window keeps 0 even with texts inside it; otherwise Apply would set one size on
            // all of them.
            wide_.push_back({name, rt->anchoredPosition, rt->sizeDelta,
                             text && std::string(name) != "Window" ? text->fontSize : 0});
        }
}

void AlertLayout::Update() {
    const auto* area = GetComponent<ui::RectTransform>();
    // With no record there is no first part to measure.
    if (!area || wide_.empty()) return;
    const float width = area->rect().width;
    const bool narrow = wide_.front().size.x + 2.0f * margin > width;
    // The card is laid out again on every update, as its width follows the screen's. The wide
    // layout is written once, on the change back to it.
    if (narrow != narrow_ || narrow) Apply(narrow, width);
}

void AlertLayout::Apply(bool narrow, float width) {
    narrow_ = narrow;
    // For a screen 360 wide with a margin of 16, the card is 328 wide, its inside 280 and each
    // button 134.
    const float w = width - 2.0f * margin;
    // This adds up to 48 + 56 + 112 + 56 + 24 = 296.
    const float h = kPadding * 2.0f + kTitleHeight + kContentHeight + kButtonHeight + kGap * 2.0f;
    const float inner = w - 2.0f * kPadding;
    const float button = (inner - kGap) * 0.5f;
    // Heights count up from the card's middle, so the inside starts at 148 - 24 = 124. The title
    // is then centred at 96, the content at 0 and the buttons at -96.
    const float top = h * 0.5f - kPadding;
    for (const Part& p : wide_) {
        engine::GameObject* go = Find(gameObject(), p.name);
        if (!go) continue;
        auto* rt = go->GetComponent<ui::RectTransform>();
        Vector2 position = p.position, size = p.size;
        int font = p.fontSize;
        if (narrow) {
            if (p.name == "Window") {
                position = {0.0f, 0.0f};
                size = {w, h};
            } else if (p.name == "TitleText") {
                position = {0.0f, top - kTitleHeight * 0.5f};
                size = {inner, kTitleHeight};
                font = kTitleSize;
            } else if (p.name == "ContentText") {
                position = {0.0f, top - kTitleHeight - kGap - kContentHeight * 0.5f};
                size = {inner, kContentHeight};
                font = kContentSize;
            } else {
                // With buttons 134 wide this is 73, so they span 6 to 140 on either side and leave
                // the gap of 12 between them.
                const float x = (button + kGap) * 0.5f;
                position = {p.name == "OkBtn" ? x : -x,
                            -h * 0.5f + kPadding + kButtonHeight * 0.5f};
                size = {button, kButtonHeight};
                font = kButtonSize;
            }
        }
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        // A size of 0 leaves the type as it is.
        if (font > 0) SetFont(go, font);
        // A button's labels fill it.
        if (p.name == "CancelBtn" || p.name == "OkBtn")
            for (ui::Text* t : go->GetComponentsInChildren<ui::Text>(true)) {
                auto* label = t->GetComponent<ui::RectTransform>();
                label->sizeDelta = narrow ? size : Vector2(size.x - 40.0f, size.y - 20.0f);
            }
    }
}

}  // namespace Tovrin
