/*
 * Keeps a chip's colours in step with the guides by comparing their state each frame with the one
 * last painted. A press paints nothing itself: it goes out as the ToggleGizmos action, and the
 * chip changes once the state has. That way a switch made elsewhere shows up just the same.
 */
#include "app/GuidesButton.h"

#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "ui/menus/ActionButton.h"
#include "view/FadeMaterialsOnKey.h"

namespace Tovrin {

using namespace engine;

namespace {
// Set apart from the views, which it is not one of.
constexpr float kGap = 16.0f;
}  // namespace

void GuidesButton::LateUpdate() {
    const Corvane::Designer::FadeMaterialsOnKey* g = guides.get();
    // Without a guides object the chip counts as hidden.
    const bool shown = g && g->areGizmosDisplayed;
    // The initial -1 equals neither 0 nor 1, so the first call paints in either case.
    if (painted_ != static_cast<int>(shown)) Paint(shown);
}

void GuidesButton::Paint(bool shown) {
    painted_ = static_cast<int>(shown);
    if (!button) return;
    if (auto* image = button->GetComponent<ui::Image>())
        image->color = shown ? viewer::kAccent : viewer::kChip;
    if (auto* text = button->GetComponentInChildren<ui::Text>())
        text->color = shown ? Color::white() : viewer::kInk;
}

GuidesButton* MakeGuidesButton(Transform* column, Corvane::Designer::FadeMaterialsOnKey* guides) {
    // An empty object whose preferred height makes the gap in the column.
    ui::CreateUIObject("GuidesGap", column)->AddComponent<ui::LayoutElement>()->preferredHeight =
        kGap;
    ui::Button* b = MakeButton(column, "GuidesButton", "Guides");
    b->gameObject()->AddComponent<Corvane::Designer::UI::ActionButton>(
        [&](Corvane::Designer::UI::ActionButton& a) {
            a.btn = b;
            a.genericAction = true;
            a.action = Corvane::Events::GameEditorEvents::Action::ToggleGizmos;
        });
    return b->gameObject()->AddComponent<GuidesButton>([&](GuidesButton& g) {
        g.button = b;
        g.guides = guides;
    });
}

}  // namespace Tovrin
