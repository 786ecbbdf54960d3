/*
 * Moves some of the top bar's chips into a drop-down list and lets taps open and close it.
 * MakeTopBarMore builds the "More" chip, a backdrop and the list, all hidden, and hands them to a
 * TopBarMore on the canvas. Start then wires the taps, SetFolded moves the chips between bar and
 * list, and SetOpen shows the list together with its backdrop. Whether the list is open is read
 * from the list object itself, so there is no separate flag to keep in step.
 */
#include "app/TopBarMore.h"

#include "app/UiWidgets.h"
#include "app/ViewerLook.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/UiDrawer.h"
#include "ui/projects/TooltipHandler.h"

namespace Tovrin {

using namespace engine;

void TopBarMore::Start() {
    if (more) more->onClick.Add([this] { SetOpen(!isOpen()); }, this);
    if (backdrop)
        if (auto* b = backdrop->GetComponent<ui::Button>())
            b->onClick.Add([this] { SetOpen(false); }, this);
    // What a chip opens shows at once, without the list over it.
    for (const auto& chip : chips)
        if (chip)
            if (auto* b = chip->GetComponent<ui::Button>())
                b->onClick.Add([this] { SetOpen(false); }, this);
}

void TopBarMore::SetFolded(bool folded) {
    // Asking for the present state must do nothing: a second fold in a row would note the list
    // itself as the home of each chip.
    if (folded == folded_ || !more || !list) return;
    folded_ = folded;
    if (folded) {
        homes_.clear();
        for (const auto& chip : chips) {
            if (!chip) continue;
            Transform* t = chip->transform();
            homes_.push_back({chip, Ref<Transform>(t->parent()), t->GetSiblingIndex()});
            t->SetParent(list->transform(), false);
        }
    } else {
        for (const Home& h : homes_)
            if (h.chip && h.parent) {
                h.chip->transform()->SetParent(h.parent.get(), false);
                h.chip->transform()->SetSiblingIndex(h.index);
            }
        homes_.clear();
    }
    // "More" shows exactly while the chips are folded.
    more->gameObject()->SetActive(folded);
}

// List and backdrop go together: a backdrop left on alone would keep covering the canvas and
// taking its taps.
void TopBarMore::SetOpen(bool open) {
    if (list) list->gameObject()->SetActive(open);
    if (backdrop) backdrop->gameObject()->SetActive(open);
}

TopBarMore* MakeTopBarMore(Transform* canvas, Transform* beforeChip,
                           const std::vector<GameObject*>& chips, float listTop) {
    Transform* row = beforeChip->parent();
    ui::Button* more = MakeButton(row, "More", "\u2026");
    // MakeButton puts the chip at the row's end; this moves it to beforeChip's index. With
    // beforeChip at 4, "More" becomes 4 and beforeChip 5.
    more->transform()->SetSiblingIndex(beforeChip->GetSiblingIndex());
    // An icon chip, as wide as high like undo and redo; its name is what a finger reads.
    auto* group = more->GetComponent<ui::HorizontalLayoutGroup>();
    // The usual padding of 26 on each side would use up all of the 52 units of width set below,
    // leaving none for the label. 52 is also the height MakeButton gives.
    group->padding.left = group->padding.right = 0.0f;
    more->GetComponent<ui::LayoutElement>()->preferredWidth = 52.0f;
    more->GetComponentInChildren<ui::Text>()->fontSize = 30;
    more->gameObject()->AddComponent<Corvane::Designer::TooltipHandler>()->text = "More";
    more->gameObject()->SetActive(false);

    // Made before the list, so that as the earlier sibling it lies under it and taps on the list's
    // chips are not caught here.
    GameObject* backdrop = ui::CreateUIObject("MoreBackdrop", canvas);
    backdrop->GetComponent<ui::RectTransform>()->StretchToParent();
    backdrop->AddComponent<ui::Image>(
        [](ui::Image& i) { i.color = Color(0.0f, 0.0f, 0.0f, 0.08f); });
    backdrop->AddComponent<ui::Button>();
    backdrop->SetActive(false);

    // Anchor and pivot are both the top right corner, so the list hangs 12 units in from the
    // canvas's right edge and listTop below its top, growing left and down. The zero size is
    // filled in by the fitter.
    GameObject* list =
        Place("MoreList", canvas, {1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -listTop}, {0.0f, 0.0f});
    list->AddComponent<ui::Image>([](ui::Image& i) {
        i.sprite = ui::UiDrawer::kRoundedSprite;
        i.color = Color::white();
    });
    // Expanding the width makes the chips in the list equally wide, whatever their labels.
    Arrange<ui::VerticalLayoutGroup>(list, 8.0f, {12.0f, 12.0f, 12.0f, 12.0f},
                                     ui::TextAnchor::UpperLeft)
        ->childForceExpandWidth = true;
    list->AddComponent<ui::ContentSizeFitter>([](ui::ContentSizeFitter& f) {
        f.horizontalFit = f.verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    });
    list->SetActive(false);

    // The component sits on the canvas because the list, the backdrop and "More" all start
    // inactive, which would hold back its Start.
    auto* out = canvas->gameObject()->AddComponent<TopBarMore>([&](TopBarMore& m) {
        m.more = more;
        m.list = list->GetComponent<ui::RectTransform>();
        m.backdrop = backdrop->GetComponent<ui::RectTransform>();
        for (GameObject* chip : chips)
            if (chip) m.chips.emplace_back(chip->GetComponent<ui::RectTransform>());
    });
    return out;
}

}  // namespace Tovrin
