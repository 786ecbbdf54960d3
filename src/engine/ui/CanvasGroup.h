#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Fades and locks a whole subtree. Groups multiply down the tree until one sets
// ignoreParentGroups. With blocksRaycasts off, pointers pass through the subtree to whatever is
// behind it; with interactable off, its controls ignore input but still block pointers.
class CanvasGroup final : public Behaviour {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The effect of every enabled group on `go` and above it.
    static float AlphaInHierarchy(const GameObject* go);
    static bool InteractableInHierarchy(const GameObject* go);
    static bool BlocksRaycastsInHierarchy(const GameObject* go);
};

}  // namespace engine::ui
