#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Corvane::Maths {

struct TransformExtensions {
    // Detaches and destroys (end of frame) every direct child, last to first. Returns node.
    static engine::Transform* ClearChildren(engine::Transform* node) {
        return ClearChildrenHavingName(node, std::nullopt);
    }
    // The same for the children named `name` (all children when no name). Returns node.
    static engine::Transform* ClearChildrenHavingName(engine::Transform* node,
                                                      const std::optional<std::string>& name);
    // The node itself when its name matches, else the first match depth first in sibling order,
    // inactive objects included; null when none (or node is null).
    static engine::Transform* FindChildRecursive(engine::Transform* node, const std::string& name);
    // The component T on the object FindChildRecursive finds; null when either is missing.
    template <class T>
    static T* FindChildRecursiveComp(engine::Transform* node, const std::string& name) {
        engine::Transform* t = FindChildRecursive(node, name);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // Destroys direct children named `name` (at once when immediate, else at the end of the
    // frame) while any is left that was not already asked to go.
    static void DestroyChildrenByName(engine::Transform* node, const std::string& name,
                                      bool immediate);
};

}  // namespace Corvane::Maths
