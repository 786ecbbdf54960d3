#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace support {

// What is wrong with the layout of the screen as it is shown now, one line a fault: every control
// the user can see and press lies on the screen and is at least a fingertip (48 density-independent
// pixels unless asked otherwise, as many screen pixels at density 1) in both directions; no two
// controls or texts that the user can see overlap, unless one belongs to the other (a button's
// label, a field's placeholder). Seen means drawn, not scrolled out of its list, not wholly beyond
// the screen's edges (a closed side panel) and not under anything else at its middle (a dialog's
// dim hides what lies beneath it). A control cut off at the side of a list that scrolls only up and
// down is a fault too.
//
// Where asked, also: no control lies closer than the page margin to the screen's left or right
// edge; buttons that stand alone on their line, one under another in a column, are of one width
// (a dialog's stacked answers).
struct LayoutRules {
    // In screen pixels; 0 leaves the sides unchecked.
    float pageMargin = 0.0f;
    bool sameWidthStacks = false;
    // The least size of a control, in density-independent pixels.
    float fingertip = 48.0f;
};

inline std::vector<std::string> LayoutProblems(int screenWidth, int screenHeight,
                                               const LayoutRules& rules = {}) {
    namespace ui = engine::ui;
    using engine::GameObject;
    const float kTarget = rules.fingertip * engine::Input::screenDensity();
    constexpr float kSlack = 0.5f;
    ui::Canvas::ForceUpdateCanvases();

    std::map<const GameObject*, float> drawnAlpha;
    std::vector<ui::Text*> texts;
    for (const auto& item : ui::Canvas::BuildDrawList()) {
        ui::Graphic* g = item.graphic.get();
        if (!g || item.alpha <= 0.0f) continue;
        drawnAlpha[g->gameObject()] = item.alpha;
        if (auto* t = dynamic_cast<ui::Text*>(g); t && t->color.a > 0.0f) texts.push_back(t);
    }
    auto drawnBelow = [&](const GameObject* go) {
        for (const auto& [drawn, alpha] : drawnAlpha)
            if (drawn->transform()->IsChildOf(go->transform())) return true;
        return false;
    };
    auto rectOf = [](const GameObject* go) {
        return go->GetComponent<ui::RectTransform>()->ScreenRect();
    };
    // Inside every scroll view's viewport above it, whole.
    auto unclipped = [&](const GameObject* go, const ui::Rect& r) {
        for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
            if (t->gameObject()->GetComponent<ui::RectMask2D>()) {
                const ui::Rect clip = rectOf(t->gameObject());
                if (r.x < clip.x - kSlack || r.y < clip.y - kSlack ||
                    r.xMax() > clip.xMax() + kSlack || r.yMax() > clip.yMax() + kSlack)
                    return false;
            }
        return true;
    };
    // Cut off at the side of a list that scrolls only up and down, it cannot be brought into
    // view (a row wider than its list).
    auto cutAtSide = [&](const GameObject* go, const ui::Rect& r) {
        for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
            if (t->gameObject()->GetComponent<ui::RectMask2D>()) {
                const auto* scroll = t->gameObject()->GetComponent<ui::ScrollRect>();
                if (scroll && scroll->horizontal) continue;
                const ui::Rect clip = rectOf(t->gameObject());
                const bool within = r.y >= clip.y - kSlack && r.yMax() <= clip.yMax() + kSlack;
                const bool across = r.xMax() > clip.x + kSlack && r.x < clip.xMax() - kSlack;
                if (within && across && (r.x < clip.x - kSlack || r.xMax() > clip.xMax() + kSlack))
                    return true;
            }
        return false;
    };
    auto uncovered = [](const GameObject* go, const ui::Rect& r) {
        const GameObject* hit = ui::EventSystem::RaycastTop(r.center());
        return !hit || hit->transform()->IsChildOf(go->transform()) ||
               go->transform()->IsChildOf(hit->transform());
    };
    // Wholly beyond the screen's edges, as a closed side panel waits, it is not seen at all.
    auto onScreen = [&](const ui::Rect& r) {
        return r.xMax() > kSlack && r.yMax() > kSlack && r.x < screenWidth - kSlack &&
               r.y < screenHeight - kSlack;
    };
    auto describe = [&](const GameObject* go, const ui::Rect& r) {
        std::string label;
        if (auto* t = go->GetComponent<ui::Text>()) label = " \"" + t->displayedText() + "\"";
        char where[96];
        std::snprintf(where, sizeof where, " at (%.0f, %.0f) %.0fx%.0f", r.x, r.y, r.width,
                      r.height);
        return "'" + go->name + "'" + label + where;
    };

    struct Shown {
        const GameObject* go;
        ui::Rect rect;
        // The control it belongs to (itself for a control).
        const GameObject* control;
        // A screen-wide control behind a panel (the tap beside it that closes it).
        bool backdrop = false;
    };
    std::vector<Shown> shown;
    std::vector<std::string> problems;
    const ui::Rect screen(0.0f, 0.0f, static_cast<float>(screenWidth),
                          static_cast<float>(screenHeight));
    for (ui::Selectable* s : ui::Selectable::allSelectables()) {
        GameObject* go = s->gameObject();
        if (!go->activeInHierarchy() || !s->IsInteractable() || !drawnBelow(go)) continue;
        const ui::Rect r = rectOf(go);
        if (onScreen(r) && cutAtSide(go, r) && uncovered(go, r))
            problems.push_back(describe(go, r) + " is cut off at the side of its list");
        if (!onScreen(r) || !unclipped(go, r) || !uncovered(go, r)) continue;
        if (r.x < -kSlack || r.y < -kSlack || r.xMax() > screen.width + kSlack ||
            r.yMax() > screen.height + kSlack)
            problems.push_back(describe(go, r) + " runs off the screen");
        if (r.width < kTarget - kSlack || r.height < kTarget - kSlack)
            problems.push_back(describe(go, r) + " is smaller than a fingertip");
        shown.push_back({go, r, go, r.width * r.height >= 0.8f * screen.width * screen.height});
    }
    for (ui::Text* t : texts) {
        GameObject* go = t->gameObject();
        if (t->displayedText().find_first_not_of(" \t\n") == std::string::npos) continue;
        const ui::Rect r = rectOf(go);
        if (!onScreen(r) || !unclipped(go, r) || !uncovered(go, r)) continue;
        auto* owner =
            go->transform()->parent() ? go->GetComponentInParent<ui::Selectable>() : nullptr;
        if (r.x < -kSlack || r.y < -kSlack || r.xMax() > screen.width + kSlack ||
            r.yMax() > screen.height + kSlack)
            problems.push_back(describe(go, r) + " runs off the screen");
        shown.push_back({go, r, owner ? owner->gameObject() : nullptr});
    }
    // One belongs to the other, as a list row's chips to the row.
    auto related = [](const Shown& a, const Shown& b) {
        return a.go->transform()->IsChildOf(b.go->transform()) ||
               b.go->transform()->IsChildOf(a.go->transform());
    };
    auto sharedWidth = [](const ui::Rect& a, const ui::Rect& b) {
        return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    };
    auto sharedHeight = [](const ui::Rect& a, const ui::Rect& b) {
        return std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    };
    std::vector<const Shown*> controls;
    for (const Shown& s : shown)
        if (s.control == s.go && !s.backdrop) controls.push_back(&s);
    if (rules.pageMargin > 0.0f)
        for (const Shown* c : controls)
            if (c->rect.x < rules.pageMargin - kSlack ||
                c->rect.xMax() > screen.width - rules.pageMargin + kSlack)
                problems.push_back(describe(c->go, c->rect) + " lies within the page margin of " +
                                   std::to_string(static_cast<int>(rules.pageMargin)) +
                                   " pixels from the screen's side");
    if (rules.sameWidthStacks) {
        std::vector<const Shown*> alone;
        for (const Shown* c : controls)
            if (std::none_of(controls.begin(), controls.end(), [&](const Shown* o) {
                    return o != c && !related(*o, *c) && sharedHeight(o->rect, c->rect) > 1.0f;
                }))
                alone.push_back(c);
        // Apart by no more than a row's spacing, whatever the density.
        const float kStackGap = 24.0f * engine::Input::screenDensity();
        for (size_t i = 0; i < alone.size(); ++i)
            for (size_t j = i + 1; j < alone.size(); ++j) {
                const Shown &a = *alone[i], &b = *alone[j];
                if (related(a, b) || sharedWidth(a.rect, b.rect) <= 1.0f ||
                    -sharedHeight(a.rect, b.rect) > kStackGap)
                    continue;
                if (std::abs(a.rect.x - b.rect.x) > 1.0f ||
                    std::abs(a.rect.width - b.rect.width) > 1.0f)
                    problems.push_back(describe(a.go, a.rect) + " and " + describe(b.go, b.rect) +
                                       " stand one under the other at different widths");
            }
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Shown &a = shown[i], &b = shown[j];
            if ((a.control && a.control == b.control) || a.backdrop || b.backdrop) continue;
            if (a.go->transform()->IsChildOf(b.go->transform()) ||
                b.go->transform()->IsChildOf(a.go->transform()))
                continue;
            const float w = std::min(a.rect.xMax(), b.rect.xMax()) - std::max(a.rect.x, b.rect.x);
            const float h = std::min(a.rect.yMax(), b.rect.yMax()) - std::max(a.rect.y, b.rect.y);
            if (w > 1.0f && h > 1.0f)
                problems.push_back(describe(a.go, a.rect) + " overlaps " + describe(b.go, b.rect));
        }
    return problems;
}

}  // namespace support
