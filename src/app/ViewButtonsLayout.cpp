#include "app/ViewButtonsLayout.h"

#include <algorithm>

#include "app/FloorMapMenuPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace Tovrin {

using namespace engine;

namespace {

// Between the wide column and the roof and walls row below it.
constexpr float kShellRowGap = 20.0f;
// The rows' room from the screen's edges and the top bar: a phone's width is scarce.
constexpr float kRowMargin = 16.0f;
constexpr float kSpacing = 8.0f;
// Before the chips that are not view buttons, and above what moves under the rows.
constexpr float kGroupGap = 12.0f;
// Portrait screens are 680 to 800 units wide at the interface's scale; the column beside the
// plan and the menu needs a landscape screen's width.
constexpr float kNarrow = 900.0f;
// On a phone's few hundred units across, the chips keep less room beside their labels, so that
// the rows are fewer and leave more of the plan.
constexpr float kPhoneWidth = 480.0f;
constexpr float kSlimPadding = 12.0f;
constexpr float kChipHeight = 52.0f;

// Puts `rt`'s top-left corner at (x, y), measured right and down from its parent's top-left
// corner, at its preferred size.
void PlaceAt(ui::RectTransform* rt, float x, float y, Vector2 size) {
    rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
    rt->sizeDelta = size;
    rt->anchoredPosition = {x + rt->pivot.x * size.x, -(y + (1.0f - rt->pivot.y) * size.y)};
}

bool Shown(const ui::RectTransform* rt) {
    return rt && rt->gameObject()->activeSelf();
}

// Chips left to right from the row's start, a new row where the next one would pass `width`.
class RowFiller {
  public:
    explicit RowFiller(float width) : width_(width) {}

    // Where `size` goes; `gap` before it when it stays in the row.
    Vector2 Next(Vector2 size, float gap) {
        if (x_ > 0.0f && x_ + gap + size.x > width_) Break();
        if (x_ > 0.0f) x_ += gap;
        const Vector2 at{x_, y_};
        x_ += size.x;
        rowHeight_ = std::max(rowHeight_, size.y);
        return at;
    }
    void Break() {
        if (x_ <= 0.0f) return;
        y_ += rowHeight_ + kSpacing;
        x_ = rowHeight_ = 0.0f;
    }
    float Height() const { return y_ + rowHeight_; }
    bool FirstRow() const { return y_ <= 0.0f; }

  private:
    float width_, x_ = 0.0f, y_ = 0.0f, rowHeight_ = 0.0f;
};

}  // namespace

bool ViewButtonsLayout::IsCompact(Vector2 screen) {
    return FloorMapMenuPlacement::IsTall(screen.x, screen.y) && screen.x < kNarrow;
}

void ViewButtonsLayout::Apply() {
    const Transform* parent = transform()->parent();
    const auto* area = parent ? parent->GetComponent<ui::RectTransform>() : nullptr;
    if (!area) return;
    const Vector2 screen = area->rect().size();
    const bool compact = IsCompact(screen);
    if (compact != compact_) {
        if (compact) {
            Keep();
        } else {
            for (const Kept& k : kept_)
                if (k.rect) k.rect->anchoredPosition = k.position;
        }
        compact_ = compact;
        SetGroups(!compact);
    }
    SetSlim(compact && screen.x < kPhoneWidth);
    if (compact)
        PlaceRows(screen.x - 2.0f * kRowMargin);
    else
        PlaceColumn();
}

void ViewButtonsLayout::Keep() {
    kept_.clear();
    kept_.push_back(
        {GetComponent<ui::RectTransform>(), GetComponent<ui::RectTransform>()->anchoredPosition});
    for (const auto* list : {&withViews, &withTools, &under})
        for (const auto& rt : *list)
            if (rt) kept_.push_back({rt, rt->anchoredPosition});
    if (shellRow) kept_.push_back({shellRow, shellRow->anchoredPosition});
}

void ViewButtonsLayout::SetSlim(bool slim) {
    if (slim == slim_) return;
    slim_ = slim;
    if (!slim) {
        for (const Slimmed& k : slimmed_)
            if (k.group) {
                k.group->padding.left = k.left;
                k.group->padding.right = k.right;
            }
        slimmed_.clear();
        return;
    }
    auto slimOne = [&](ui::RectTransform* rt) {
        auto* g = rt ? rt->GetComponent<ui::HorizontalLayoutGroup>() : nullptr;
        if (!g || !rt->GetComponent<ui::Selectable>()) return;
        slimmed_.push_back({g, g->padding.left, g->padding.right});
        // A short label's chip stays as wide as high, a fingertip both ways.
        const float label = g->PreferredSize().x - g->padding.horizontal();
        const float side = std::max(kSlimPadding, (kChipHeight - label) * 0.5f);
        g->padding.left = std::min(g->padding.left, side);
        g->padding.right = std::min(g->padding.right, side);
    };
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        slimOne(t->GetChild(i)->gameObject()->GetComponent<ui::RectTransform>());
    for (const auto* list : {&withViews, &withTools})
        for (const auto& rt : *list) slimOne(rt.get());
}

void ViewButtonsLayout::SetGroups(bool enabled) {
    for (ui::LayoutGroup* g : gameObject()->GetComponents<ui::LayoutGroup>())
        g->SetEnabled(enabled);
    for (ui::ContentSizeFitter* f : gameObject()->GetComponents<ui::ContentSizeFitter>())
        f->SetEnabled(enabled);
}

void ViewButtonsLayout::PlaceColumn() {
    // Under the column, however many buttons other screens add to it.
    auto* column = GetComponent<ui::RectTransform>();
    if (column && Shown(shellRow.get()))
        shellRow->anchoredPosition.y = column->anchoredPosition.y - column->size().y - kShellRowGap;
}

void ViewButtonsLayout::PlaceRows(float width) {
    auto* column = GetComponent<ui::RectTransform>();
    if (!column) return;
    column->anchoredPosition = {kRowMargin, -(top + kRowMargin)};
    RowFiller rows(width);
    // Column children and chips of other parents both end up in the column's terms; the
    // others' parents stretch over the column's parent, so they are placed from its corner.
    const Vector2 origin{kRowMargin, top + kRowMargin};
    auto placeOther = [&](ui::RectTransform* rt, float gap) {
        const Vector2 size = ui::LayoutGroup::PreferredSizeOf(rt);
        const Vector2 at = rows.Next(size, gap) + origin;
        rt->anchoredPosition = {at.x + rt->pivot.x * size.x,
                                -(at.y + (1.0f - rt->pivot.y) * size.y)};
    };
    bool viewsEnded = false;
    auto endViews = [&] {
        if (viewsEnded) return;
        viewsEnded = true;
        for (const auto& rt : withViews)
            if (Shown(rt.get())) placeOther(rt.get(), kGroupGap);
        // The views in a row of their own; where they already break on a phone's width, the
        // other buttons take the rest of their last row rather than one more row off the plan.
        if (rows.FirstRow()) rows.Break();
    };
    Transform* t = transform();
    int index = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        auto* child = t->GetChild(i)->gameObject()->GetComponent<ui::RectTransform>();
        // Spacers set groups apart in the column; the rows do that themselves.
        if (!Shown(child) || !child->GetComponent<ui::Selectable>()) continue;
        if (index++ == viewCount) endViews();
        const Vector2 size = ui::LayoutGroup::PreferredSizeOf(child);
        const Vector2 at = rows.Next(size, kSpacing);
        PlaceAt(child, at.x, at.y, size);
    }
    endViews();
    if (Shown(shellRow.get())) placeOther(shellRow.get(), kGroupGap);
    for (const auto& rt : withTools)
        if (Shown(rt.get())) placeOther(rt.get(), kGroupGap);
    const float height = rows.Height();
    column->sizeDelta = {width, height};

    const float below = origin.y + height + kGroupGap;
    for (const auto& rt : under) {
        if (!rt) continue;
        // Those at the left edge start at the rows' edge; centred ones stay centred.
        if (rt->anchorMin.x == 0.0f && rt->anchorMax.x == 0.0f)
            rt->anchoredPosition.x = kRowMargin + rt->pivot.x * rt->size().x;
        rt->anchoredPosition.y = -(below + (1.0f - rt->pivot.y) * rt->size().y);
    }
}

}  // namespace Tovrin
