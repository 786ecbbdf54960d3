/*
 * Keeps live colliders in a vector with null holes; each collider stores its own index, so removal
 * needs no search.
 */
#include "engine/physics/ColliderRegistry.h"

#include "engine/physics/Collider.h"

namespace engine {

ColliderRegistry& ColliderRegistry::Instance() {
    // Never freed: colliders of static-lifetime scenes may unregister during exit.
    static auto* all = new ColliderRegistry();
    return *all;
}

void ColliderRegistry::Add(Collider* c) {
    c->registrySlot_ = slots_.size();
    slots_.push_back(c);
}

void ColliderRegistry::Remove(Collider* c) {
    const std::size_t slot = c->registrySlot_;
    // The slot must still hold this very collider, so a repeated removal changes nothing.
    if (slot >= slots_.size() || slots_[slot] != c) return;
    slots_[slot] = nullptr;
    ++holes_;
    if (holes_ == slots_.size()) {
        slots_.clear();
        holes_ = 0;
    } else if (holes_ > 64 && holes_ * 2 > slots_.size()) {
        Compact();
    }
}

void ColliderRegistry::Compact() {
    std::size_t kept = 0;
    for (Collider* c : slots_) {
        if (!c) continue;
        // Survivors only move towards the front, in order, and their stored index moves with them.
        c->registrySlot_ = kept;
        slots_[kept++] = c;
    }
    slots_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
