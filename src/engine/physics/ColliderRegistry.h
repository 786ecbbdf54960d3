#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Collider;

// Every collider alive, in creation order; queries walk this instead of the scene tree. Each
// collider knows its slot, so leaving is constant time: the slot is emptied and the list is
// closed up once half of it is holes, which keeps tearing down a whole plan linear.
class ColliderRegistry {
  public:
    static ColliderRegistry& Instance();

    void Add(Collider* c);
    void Remove(Collider* c);

    // Live colliders in creation order.
    template <class F>
    void ForEach(F&& f) const {
        for (Collider* c : slots_)
            if (c) f(c);
    }

    std::size_t size() const { return slots_.size() - holes_; }

  private:
    void Compact();

    std::vector<Collider*> slots_;
    std::size_t holes_ = 0;
};

}  // namespace engine
