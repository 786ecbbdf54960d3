/*
 * Works out what the canvas groups on an object and its ancestors add up to. The three queries
 * share one upward walk that skips disabled groups and ends after a group that ignores its
 * parents; where no group applies, they return 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {

// Visits the enabled groups from `go` upwards until one ignores its parents; stops early when
// `visit` returns false.
template <class Fn>
void ForEachGroup(const GameObject* go, Fn visit) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaInHierarchy(const GameObject* go) {
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableInHierarchy(const GameObject* go) {
    bool on = true;
    // The assignment doubles as the visitor's result: the first group that says false ends the
    // walk, as no group above can switch it back on.
    ForEachGroup(go, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const GameObject* go) {
    bool on = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

}  // namespace engine::ui
