#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace Corvane::Maths {

struct ComponentExtensions {
    // Appends to `list`, without duplicates, the T components of `object` (when includeThis) and
    // of its descendants: the direct children are taken when active or when includeInactive;
    // deeper levels skip inactive objects.
    template <class T>
    static void GetComponentsInChildren(const engine::GameObject* object, std::vector<T*>& list,
                                        bool includeThis, bool includeInactive) {
        if (!object) return;
        auto append = [&list](const engine::GameObject* go) {
            for (T* c : go->GetComponents<T>())
                if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
        };
        if (includeThis) append(object);
        engine::Transform* t = object->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            const engine::GameObject* child = t->GetChild(i)->gameObject();
            if (!includeInactive && !child->activeInHierarchy()) continue;
            GetComponentsInChildren(child, list, true, false);
        }
    }
};

}  // namespace Corvane::Maths
