/*
 * Every frame Update measures the room the row may take and hands it to the one way of giving way
 * that the row is set to. Flow passes single buttons between a row and the next, or moves the
 * whole chain of rows to another parent; Stack swaps the horizontal layout for a vertical one;
 * Share overrides the preferred widths; Drop switches one object off. The choice rests on
 * preferred widths and not on how the row looks at the moment, so that giving way does not itself
 * change the answer.
 */
#include "app/WrapRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Tovrin {

namespace ui = engine::ui;

// Makes the next row on first need and keeps it from then on, even when it is empty again. Null
// without a layout group to copy or a parent to put the row in.
engine::Transform* WrapRow::SecondRow() {
    if (second_) return second_->transform();
    const auto* group = GetComponent<ui::HorizontalLayoutGroup>();
    engine::Transform* parent = transform()->parent();
    if (!group || !parent) return nullptr;
    engine::GameObject* row = ui::CreateUIObject(gameObject()->name + "Wrapped", parent);
    row->transform()->SetSiblingIndex(transform()->GetSiblingIndex() + 1);
    row->AddComponent<ui::HorizontalLayoutGroup>([&](ui::HorizontalLayoutGroup& g) {
        g.spacing = group->spacing;
        g.padding = group->padding;
        g.childAlignment = group->childAlignment;
        g.childControlWidth = group->childControlWidth;
        g.childControlHeight = group->childControlHeight;
        g.childForceExpandWidth = group->childForceExpandWidth;
    });
    // Which breaks again when one more row is not enough.
    row->AddComponent<WrapRow>([&](WrapRow& w) {
        // Only the limits are handed on: `overflow` keeps its default, Flow, and without a
        // narrowParent the new row leaves moving the chain to the first one.
        w.bounds = bounds;
        w.inset = inset;
    });
    second_ = row;
    return row->transform();
}

float WrapRow::Room() const {
    const auto* rt = GetComponent<ui::RectTransform>();
    if (bounds) {
        // A group that sizes its children to their wish gives the row all it asks for, however
        // narrow the card around it: the room is measured on the screen.
        const ui::Rect own = rt->ScreenRect();
        // Turns screen distances back into the row's own units: a row 200 wide that covers 400 on
        // the screen has scale 2, so 600 from its left edge to the right edge of `bounds` is a
        // room of 300, less the inset. A row of no width counts as scale 1, which avoids dividing
        // by zero.
        const float scale = rt->rect().width > 0.0f ? own.width / rt->rect().width : 1.0f;
        return (bounds->ScreenRect().xMax() - own.x) / scale - inset;
    }
    const engine::Transform* parent = transform()->parent();
    const auto* area = parent ? parent->GetComponent<ui::RectTransform>() : nullptr;
    if (!area) return rt->rect().width;
    float room = area->rect().width;
    if (const auto* group = parent->GetComponent<ui::LayoutGroup>())
        room -= group->padding.horizontal();
    return room;
}

bool WrapRow::AlignedRight() const {
    const ui::TextAnchor a = GetComponent<ui::HorizontalLayoutGroup>()->childAlignment;
    return a == ui::TextAnchor::UpperRight || a == ui::TextAnchor::MiddleRight ||
           a == ui::TextAnchor::LowerRight;
}

void WrapRow::Update() {
    const auto* group = GetComponent<ui::HorizontalLayoutGroup>();
    const auto* rt = GetComponent<ui::RectTransform>();
    if (!group || !rt) return;
    const float room = Room();
    // Without a positive room there is nothing to judge by, so the row keeps its present form.
    if (room <= 0.0f) return;
    switch (overflow) {
        case Overflow::Flow:
            Flow(room);
            break;
        case Overflow::Stack:
            Stack(room);
            break;
        case Overflow::Share:
            Share(room);
            break;
        case Overflow::Drop:
            Drop(room);
            break;
    }
}

std::vector<engine::Transform*> WrapRow::Chain() const {
    std::vector<engine::Transform*> rows{transform()};
    for (const WrapRow* w = this; w->second_;) {
        rows.push_back(w->second_->transform());
        w = w->second_->GetComponent<WrapRow>();
        if (!w) break;
    }
    return rows;
}

void WrapRow::MoveChain(engine::Transform* parent, int index) {
    const auto rows = Chain();
    engine::Transform* first = transform();
    // Taking a child out shifts the others down, so child 0 is asked for until the row is empty;
    // counting upward would skip buttons.
    for (size_t i = 1; i < rows.size(); ++i)
        while (rows[i]->childCount() > 0) rows[i]->GetChild(0)->SetParent(first, false);
    // The emptied rows go along, one place after another, ready to be filled again if the first
    // row breaks in its new place.
    for (engine::Transform* row : rows) {
        row->SetParent(parent, false);
        row->SetSiblingIndex(index++);
    }
}

void WrapRow::Flow(float room) {
    const auto* group = GetComponent<ui::HorizontalLayoutGroup>();
    if (narrowParent && bounds) {
        // Every button of the chain side by side, against the room where the row was made.
        float natural = group->padding.horizontal();
        int count = 0;
        for (engine::Transform* row : Chain())
            for (int i = 0; i < row->childCount(); ++i, ++count)
                natural += ui::LayoutGroup::PreferredSizeOf(
                               row->GetChild(i)->GetComponent<ui::RectTransform>())
                               .x;
        // One gap fewer than buttons: three of 80 with spacing 8 and a padding of 16 make 16 + 240
        // + 16 = 272.
        natural += group->spacing * static_cast<float>(std::max(0, count - 1));
        const auto* rt = GetComponent<ui::RectTransform>();
        const float scale =
            rt->rect().width > 0.0f ? rt->ScreenRect().width / rt->rect().width : 1.0f;
        // `home_` doubles as the mark that the chain has moved, so it goes to narrowParent only
        // once.
        if (!home_ && natural > room + 0.5f) {
            home_ = transform()->parent();
            homeIndex_ = transform()->GetSiblingIndex();
            // Returning here leaves any breaking to a later frame, when Room measures from the new
            // place.
            MoveChain(narrowParent.get(), narrowParent->childCount());
            return;
        }
        if (home_) {
            const auto* homeRect = home_->GetComponent<ui::RectTransform>();
            // Measured from the left edge of the old parent, since the row's own edge now lies in
            // narrowParent.
            const float homeRoom =
                (bounds->ScreenRect().xMax() - homeRect->ScreenRect().x) / scale - inset;
            if (natural <= homeRoom) {
                MoveChain(home_.get(), homeIndex_);
                home_ = nullptr;
                return;
            }
        }
    }
    // A row aligned right sends its first buttons down, so that the last (the one that confirms)
    // keeps its corner; any other row its last, so that the first (the one that opens) leads.
    const bool right = AlignedRight();
    engine::Transform* row = transform();
    // A row keeps at least one button. One too wide for any row would otherwise be handed down
    // through new rows without end.
    if (group->PreferredSize().x > room + 0.5f && row->childCount() > 1) {
        if (engine::Transform* second = SecondRow()) {
            engine::Transform* moved = row->GetChild(right ? 0 : row->childCount() - 1);
            moved->SetParent(second, false);
            // Goes in front of the buttons sent down before it: A B C D breaks into A B and C D,
            // not A B and D C.
            if (!right) moved->SetSiblingIndex(0);
        }
        return;
    }
    if (!second_ || second_->transform()->childCount() == 0) return;
    engine::Transform* second = second_->transform();
    // The button next to the break, so the order holds on the way back too.
    engine::Transform* back = second->GetChild(right ? second->childCount() - 1 : 0);
    const float width = ui::LayoutGroup::PreferredSizeOf(back->GetComponent<ui::RectTransform>()).x;
    // With a room of 300, a row of 200 and spacing 8, a button of 92 comes back and one of 93
    // stays. Breaking takes more than half a unit too much, so a button that just fits is not sent
    // down again at once.
    if (group->PreferredSize().x + group->spacing + width <= room) {
        back->SetParent(row, false);
        if (right) back->SetSiblingIndex(0);
    }
}

void WrapRow::Stack(float room) {
    auto* group = GetComponent<ui::HorizontalLayoutGroup>();
    // Taken once, before the next line first overwrites the flag; later the group would only tell
    // what this row set itself.
    if (!madeExpanding_) madeExpanding_ = group->childForceExpandWidth;
    group->childForceExpandWidth = *madeExpanding_ || (follows && follows->stacked());
    // Measured side by side whether stacked or not, so that the row settles.
    const bool stack = group->PreferredSize().x > room + 0.5f && transform()->childCount() > 1;
    // Past this point only on a change: the turning over below would otherwise reverse the buttons
    // every frame.
    if (stack == stacked()) return;
    if (!column_)
        column_ =
            gameObject()->AddComponent<ui::VerticalLayoutGroup>([&](ui::VerticalLayoutGroup& g) {
                g.spacing = group->spacing;
                g.padding = group->padding;
                g.childAlignment = ui::TextAnchor::UpperLeft;
                g.childControlWidth = g.childControlHeight = true;
                g.childForceExpandWidth = true;
                g.childForceExpandHeight = false;
            });
    // Just one of the two groups is enabled, as both would lay out the same children.
    // PreferredSize is still asked of the disabled horizontal one.
    group->SetEnabled(!stack);
    column_->SetEnabled(stack);
    // A row aligned right ends with the one that confirms, which leads the stack: the order turns
    // over both ways.
    if (AlignedRight()) {
        engine::Transform* row = transform();
        // Takes the last to place 0, then the new last to place 1, and so on: A B C becomes C A B,
        // then C B A. Run again, it restores A B C.
        for (int i = 0; i + 1 < row->childCount(); ++i)
            row->GetChild(row->childCount() - 1)->SetSiblingIndex(i);
    }
}

void WrapRow::Unshare() {
    for (auto& [element, width] : shared_)
        if (element) element->preferredWidth = width;
    shared_.clear();
}

void WrapRow::Share(float room) {
    const auto* group = GetComponent<ui::HorizontalLayoutGroup>();
    // Measured at the buttons' own widths every frame, as their labels may change.
    Unshare();
    if (group->PreferredSize().x <= room + 0.5f) return;
    const auto kids = group->LayoutChildren();
    if (kids.empty()) return;
    // What is left after padding and gaps, split evenly: a room of 310 with padding 20, spacing 10
    // and three buttons gives (310 - 20 - 20) / 3 = 90.
    const float each = (room - group->padding.horizontal() -
                        group->spacing * static_cast<float>(kids.size() - 1)) /
                       static_cast<float>(kids.size());
    for (ui::RectTransform* kid : kids) {
        auto* element = kid->GetComponent<ui::LayoutElement>();
        if (!element) element = kid->gameObject()->AddComponent<ui::LayoutElement>();
        // Saved before it is overwritten, for Unshare to put back at the start of the next
        // measuring.
        shared_.emplace_back(element, element->preferredWidth);
        element->preferredWidth = std::max(0.0f, each);
    }
}

void WrapRow::Drop(float room) {
    const auto* group = GetComponent<ui::HorizontalLayoutGroup>();
    if (!droppable) return;
    float natural = group->PreferredSize().x;
    // Once hidden, the part no longer counts in the row's preferred size, so its width and gap are
    // added by hand. Otherwise it would show and hide in turn: with a room of 300, a rest of 250
    // fits alone, but with a part of 100 and spacing 8 it needs 358.
    if (!droppable->activeSelf())
        natural +=
            ui::LayoutGroup::PreferredSizeOf(droppable->GetComponent<ui::RectTransform>()).x +
            group->spacing;
    const bool fits = natural <= room + 0.5f;
    if (droppable->activeSelf() != fits) droppable->SetActive(fits);
}

}  // namespace Tovrin
