#include "building/TransformExtensions.h"

#include <vector>

namespace Corvane::Maths {

using engine::GameObject;
using engine::Transform;

Transform* TransformExtensions::ClearChildrenHavingName(Transform* node,
                                                        const std::optional<std::string>& name) {
    if (!node) return node;
    for (int i = node->childCount() - 1; i >= 0; --i) {
        Transform* child = node->GetChild(i);
        if (name && child->gameObject()->name != *name) continue;
        // Detached first so that the parent's children read as gone at once, not only at the
        // end of the frame.
        child->SetParent(nullptr, true);
        engine::Destroy(child->gameObject());
    }
    return node;
}

Transform* TransformExtensions::FindChildRecursive(Transform* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->gameObject()->name == name) return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (Transform* found = FindChildRecursive(node->GetChild(i), name)) return found;
    return nullptr;
}

void TransformExtensions::DestroyChildrenByName(Transform* node, const std::string& name,
                                                bool immediate) {
    if (!node) return;
    if (immediate) {
        for (bool again = true; again;) {
            again = false;
            for (int i = 0; i < node->childCount(); ++i) {
                GameObject* go = node->GetChild(i)->gameObject();
                if (go->name != name) continue;
                engine::DestroyImmediate(go);
                again = true;
                break;
            }
        }
        return;
    }
    // A deferred destroy leaves the child in place until the end of the frame, so each one is
    // asked once instead of looping on it.
    std::vector<GameObject*> doomed;
    for (int i = 0; i < node->childCount(); ++i)
        if (node->GetChild(i)->gameObject()->name == name)
            doomed.push_back(node->GetChild(i)->gameObject());
    for (GameObject* go : doomed) engine::Destroy(go);
}

}  // namespace Corvane::Maths
