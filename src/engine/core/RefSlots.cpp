/*
 * Hands out numbered slots and raises a slot's generation on release, which is how a Ref notices
 * that its object is gone.
 */
#include "engine/core/RefSlots.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace engine {

std::uint32_t RefSlots::Acquire() {
    // A reused slot keeps its raised generation: a Ref that saw 0 does not match the new owner's
    // 1.
    if (freeCount_ > 0) return free_[--freeCount_];
    if (used_ == capacity_) Grow();
    generations_[used_] = 0;
    return used_++;
}

void RefSlots::Release(std::uint32_t slot) {
    ++generations_[slot];
    free_[freeCount_++] = slot;
}

// Released slots never outnumber the slots handed out, so both arrays grow together.
void RefSlots::Grow() {
    const std::uint32_t capacity = capacity_ ? capacity_ * 2 : 4096;
    auto grown = [&](std::uint32_t* old, std::uint32_t count) {
        auto* p = static_cast<std::uint32_t*>(std::malloc(capacity * sizeof(std::uint32_t)));
        if (!p) throw std::bad_alloc();
        if (old) std::memcpy(p, old, count * sizeof(std::uint32_t));
        std::free(old);
        return p;
    };
    generations_ = grown(generations_, used_);
    free_ = grown(free_, freeCount_);
    capacity_ = capacity;
    // On first growth only, so the first Acquire returns 1.
    if (used_ == 0) {
        generations_[0] = 0;
        used_ = 1;  // slot 0 stays unused
    }
}

}  // namespace engine
