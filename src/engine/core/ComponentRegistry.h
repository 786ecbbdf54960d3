#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components of one kind that exist, for lookups that run every frame and must not walk the
// whole scene. A component joins from its constructor and leaves from its destructor, so the
// list cannot hold a freed one whatever its lifecycle did. Live() gives what
// FindObjectsOfType<T>() gives, in the same order (scenes, then depth first in sibling order),
// and sorts again only after the set or the tree has changed.
class ComponentRegistry {
  public:
    void Add(Component* c);
    void Remove(Component* c);

    // Those on active objects and not being destroyed, in tree order. T is the registered kind.
    template <class T>
    std::vector<T*> Live() const {
        std::vector<T*> out;
        for (Component* c : Sorted())
            if (IsLive(c)) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Every one in a loaded scene, active or not, in tree order: what
    // FindObjectsOfType<T>(true) gives.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (Component* c : Sorted())
            if (InLoadedScene(c)) out.push_back(static_cast<T*>(c));
        return out;
    }

  private:
    static bool IsLive(const Component* c);
    static bool InLoadedScene(const Component* c);
    const std::vector<Component*>& Sorted() const;

    std::vector<Component*> members_;
    mutable std::vector<Component*> sorted_;
    mutable bool dirty_ = true;
    mutable std::uint64_t sortedAt_ = 0;
};

}  // namespace engine
