#include "app/WrapRow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tovrin {

namespace ui = engine::ui;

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

void WrapRow::Update() {
    const auto* group = GetComponent<ui::HorizontalLayoutGroup>();
    const auto* rt = GetComponent<ui::RectTransform>();
    if (!group || !rt) return;
    const float room = Room();
    if (room <= 0.0f) return;
    // A row aligned right sends its first buttons down, so that the last (the one that confirms)
    // keeps its corner; any other row its last, so that the first (the one that opens) leads.
    const ui::TextAnchor a = group->childAlignment;
    const bool right = a == ui::TextAnchor::UpperRight || a == ui::TextAnchor::MiddleRight ||
                       a == ui::TextAnchor::LowerRight;
    engine::Transform* row = transform();
    if (group->PreferredSize().x > room + 0.5f && row->childCount() > 1) {
        if (engine::Transform* second = SecondRow()) {
            engine::Transform* moved = row->GetChild(right ? 0 : row->childCount() - 1);
            moved->SetParent(second, false);
            if (!right) moved->SetSiblingIndex(0);
        }
        return;
    }
    if (!second_ || second_->transform()->childCount() == 0) return;
    engine::Transform* second = second_->transform();
    engine::Transform* back = second->GetChild(right ? second->childCount() - 1 : 0);
    const float width = ui::LayoutGroup::PreferredSizeOf(back->GetComponent<ui::RectTransform>()).x;
    if (group->PreferredSize().x + group->spacing + width <= room) {
        back->SetParent(row, false);
        if (right) back->SetSiblingIndex(0);
    }
}

}  // namespace Tovrin
