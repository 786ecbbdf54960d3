/*
 * Builds the alert box and the hover label and registers both as resources under the names they
 * are asked for by. The alert is not built from nothing: its template wraps the default one's
 * builder, then finds the parts by name and restyles them. A part that is not found is skipped, so
 * a renamed part keeps its default look without any error. The tooltip is put together here from
 * empty objects.
 */
#include "app/UiTemplates.h"

#include <string>

#include "app/AlertLayout.h"
#include "app/ViewerLook.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/projects/AlertPopup.h"
#include "ui/projects/Tooltip.h"

namespace Tovrin {

namespace {

namespace ui = engine::ui;

// The alerts wear the colours of the rest of the interface.
const engine::Color kInk = Tovrin::viewer::kInk;
const engine::Color kMutedInk = Tovrin::viewer::kMuted;
const engine::Color kAccent = Tovrin::viewer::kAccent;
const engine::Color kSurface = engine::Color::white();
const engine::Color kSecondary = Tovrin::viewer::kChip;

// Searches the tree under root for an object of this name that also carries a T, and gives null
// when there is none. An object with the right name but no T does not end the search.
template <class T>
T* Part(engine::GameObject* root, const std::string& name) {
    T* found = nullptr;
    root->Walk([&](const engine::GameObject* go) {
        // The test of found keeps the first match even if the walk visits more objects.
        if (!found && go->name == name) found = go->GetComponent<T>();
        return !found;
    });
    return found;
}

// Finds the button by its Image and leaves everything alone when there is none.
void StyleButton(engine::GameObject* root, const std::string& name, engine::Color fill,
                 engine::Color ink) {
    auto* image = Part<ui::Image>(root, name);
    if (!image) return;
    image->color = fill;
    image->sprite = ui::UiDrawer::kRoundedSprite;
    if (auto* rt = image->GetComponent<ui::RectTransform>()) rt->sizeDelta = {360.0f, 120.0f};
    // The labels are searched for below this button only, since both buttons name theirs alike;
    // from the root, the first button's labels would be found each time.
    for (const char* label : {"Text", "Text Highlighted"})
        if (auto* text = Part<ui::Text>(image->gameObject(), label)) {
            text->color = ink;
            text->fontSize = 38;
            text->fontStyle = ui::Text::FontStyle::Bold;
        }
}

}  // namespace

engine::Template AlertPopupTemplate() {
    engine::Template plain = Corvane::Designer::AlertPopup::DefaultTemplate();
    // The default builder is copied into the lambda, because plain is gone by the time an alert is
    // built.
    return {plain.name, [build = plain.build](engine::Transform* parent) {
                engine::GameObject* root = build(parent);
                if (auto* dim = root->GetComponent<ui::Image>())
                    dim->color = {0.04f, 0.06f, 0.09f, 0.55f};
                if (auto* window = Part<ui::Image>(root, "Window")) {
                    window->color = kSurface;
                    window->sprite = ui::UiDrawer::kRoundedSprite;
                }
                if (auto* title = Part<ui::Text>(root, "TitleText")) {
                    title->color = kInk;
                    title->fontSize = 46;
                }
                if (auto* content = Part<ui::Text>(root, "ContentText")) {
                    content->color = kMutedInk;
                    content->fontSize = 34;
                    content->lineSpacing = 1.15f;
                }
                StyleButton(root, "CancelBtn", kSecondary, kInk);
                StyleButton(root, "OkBtn", kAccent, engine::Color::white());
                // Has to follow StyleButton, which has just made both labels of this button white;
                // only the highlighted one changes to the chip colour.
                if (auto* ok = Part<ui::Image>(root, "OkBtn"))
                    if (auto* highlighted = Part<ui::Text>(ok->gameObject(), "Text Highlighted"))
                        highlighted->color = kSecondary;
                root->AddComponent<AlertLayout>();
                return root;
            }};
}

engine::Template TooltipTemplate() {
    return {"Tooltip", [](engine::Transform* parent) {
                engine::GameObject* root = ui::CreateUIObject("Tooltip", parent);
                root->GetComponent<ui::RectTransform>()->StretchToParent();
                engine::GameObject* bg = ui::CreateUIObject("Background", root->transform());
                auto* bgRect = bg->GetComponent<ui::RectTransform>();
                // Positions count from the parent's bottom left corner and the pivot is the
                // label's top left, so a position of (100, 300) puts that corner 100 right and 300
                // up, with the label reaching right and down from it.
                bgRect->anchorMin = bgRect->anchorMax = {0.0f, 0.0f};
                bgRect->pivot = {0.0f, 1.0f};
                auto* bgImage = bg->AddComponent<ui::Image>();
                bgImage->color = {0.11f, 0.14f, 0.20f, 0.92f};
                // Never in the way of the control it describes.
                bgImage->raycastTarget = false;
                engine::GameObject* textGo = ui::CreateUIObject("Text", bg->transform());
                // Stretched, the text follows whatever size the background is given.
                textGo->GetComponent<ui::RectTransform>()->StretchToParent();
                auto* text = textGo->AddComponent<ui::Text>();
                text->fontSize = 24;
                text->color = engine::Color::white();
                text->alignment = ui::TextAnchor::MiddleCenter;
                // The text is a raycast target of its own, so switching off the background alone
                // would not be enough.
                text->raycastTarget = false;
                // Only the background is hidden; the root stays active, so the Tooltip component
                // on it can still run.
                bg->SetActive(false);
                // Added last, when the background and its text already exist.
                root->AddComponent<Corvane::Designer::Tooltip>();
                return root;
            }};
}

void RegisterUiTemplates() {
    engine::Resources::RegisterTemplate("AlertPopup", AlertPopupTemplate());
    engine::Resources::RegisterTemplate("UI/Tooltip", TooltipTemplate());
}

}  // namespace Tovrin
