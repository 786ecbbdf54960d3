/*
 * Chooses and measures the children for layout groups, and lays out a single row or column.
 * SetLayout finds a size for each child, hands spare room to the flexible ones, then walks along
 * the line calling Place, which writes the anchors, size and position. PreferredSize adds up the
 * same children without sharing out room. Nested groups are measured through PreferredSizeOf, so
 * measuring runs down the tree, afresh on each call.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

const LayoutElement* EnabledElement(const GameObject* go) {
    for (LayoutElement* e : go->GetComponents<LayoutElement>())
        if (e->enabled()) return e;
    return nullptr;
}

const LayoutGroup* EnabledGroup(const GameObject* go) {
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->enabled()) return g;
    return nullptr;
}

const Text* EnabledText(const GameObject* go) {
    for (Text* t : go->GetComponents<Text>())
        if (t->enabled()) return t;
    return nullptr;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // Asks activeSelf, so an inactive object above the group does not empty the list.
        if (!child->activeSelf() || child->IsDestroyRequested()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (const LayoutElement* e = EnabledElement(child); e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform* child) {
    // The current size only when nothing else gives one: it is a walk up the tree.
    Vector2 s;
    if (const LayoutGroup* g = EnabledGroup(child->gameObject()))
        s = g->PreferredSize();
    else if (const Text* t = EnabledText(child->gameObject()))
        s = t->preferredSize();
    else
        s = child->size();
    // Comes last and works per axis: a preferredWidth of 80 with the height unset turns a 50 by 20
    // text into 80 by 20.
    if (const LayoutElement* e = EnabledElement(child->gameObject())) {
        if (e->preferredWidth >= 0.0f) s.x = e->preferredWidth;
        if (e->preferredHeight >= 0.0f) s.y = e->preferredHeight;
    }
    return s;
}

Vector2 LayoutGroup::FlexibleSizeOf(const RectTransform* child) {
    const LayoutElement* e = EnabledElement(child->gameObject());
    return e ? Vector2(std::max(e->flexibleWidth, 0.0f), std::max(e->flexibleHeight, 0.0f))
             : Vector2(0.0f);
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float width, float height) const {
    child->anchorMin = Vector2(0.0f, 1.0f);
    child->anchorMax = Vector2(0.0f, 1.0f);
    child->sizeDelta = Vector2(width, height);
    // Anchored positions grow upwards while y is measured down, hence the minus. A 100 by 40 child
    // with a centred pivot placed at (10, 20) gets (10 + 50, -(20 + 20)) = (60, -40).
    child->anchoredPosition =
        Vector2(x + child->pivot.x * width, -(y + (1.0f - child->pivot.y) * height));
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    // Vectors are indexed by axis (0 for x, 1 for y) from here on, so one body serves both rows
    // and columns.
    const int a = isVertical() ? 1 : 0;  // along the row or column
    const int c = 1 - a;                 // across it
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const Vector2 size = rt->size();
    const Vector2 inner(size.x - padding.horizontal(), size.y - padding.vertical());
    // Offsets measured right and down from the top-left corner.
    const Vector2 start(padding.left, padding.top);
    const Vector2 align(HorizontalFactor(childAlignment), VerticalFactor(childAlignment));

    std::vector<Vector2> sizes;
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (RectTransform* k : kids) {
        // The current size is a walk up the tree, so it is read only when some axis is not
        // controlled and must keep it.
        Vector2 pref = PreferredSizeOf(k), cur = control[a] && control[c] ? pref : k->size(), s;
        s[a] = control[a] ? pref[a] : cur[a];
        s[c] = control[c] ? (expand[c] ? inner[c] : pref[c]) : cur[c];
        total += s[a];
        sizes.push_back(s);
    }
    // Only spare room is shared out. Nothing shrinks the children, so a line that is too long runs
    // over the edge.
    if (control[a] && total < inner[a]) {
        std::vector<float> weights;
        float sum = 0.0f;
        for (RectTransform* k : kids) {
            float w = FlexibleSizeOf(k)[a];
            if (expand[a]) w = std::max(w, 1.0f);
            weights.push_back(w);
            sum += w;
        }
        // Without any weight there is nothing to divide by; the spare room stays and the alignment
        // below uses it.
        if (sum > 0.0f) {
            // With 300 inside, a total of 180 and weights 1 and 2, the spare 120 is split into 40
            // and 80.
            for (size_t i = 0; i < kids.size(); ++i)
                sizes[i][a] += (inner[a] - total) * weights[i] / sum;
            // The line now fills the inner length, so alignment along it adds no offset.
            total = inner[a];
        }
    }

    float along = start[a] + (inner[a] - total) * align[a];
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = sizes[i], pos;
        pos[a] = along;
        pos[c] = start[c] + (inner[c] - s[c]) * align[c];
        Place(kids[i], pos.x, pos.y, s.x, s.y);
        along += s[a] + spacing;
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto kids = LayoutChildren();
    const int a = isVertical() ? 1 : 0;
    const int c = 1 - a;
    const bool control[2] = {childControlWidth, childControlHeight};
    Vector2 out(padding.horizontal(), padding.vertical());
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
    float along = kids.empty() ? 0.0f : spacing * static_cast<float>(kids.size() - 1);
    float across = 0.0f;
    for (RectTransform* k : kids) {
        // Forced expansion plays no part here: it depends on the room given, not on the room the
        // children need.
        Vector2 pref = PreferredSizeOf(k), cur = control[a] && control[c] ? pref : k->size();
        along += control[a] ? pref[a] : cur[a];
        across = std::max(across, control[c] ? pref[c] : cur[c]);
    }
    out[a] += along;
    out[c] += across;
    return out;
}

}  // namespace engine::ui
