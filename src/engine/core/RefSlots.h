#pragma once

#include <cstdint>

namespace engine {

// Tells a Ref whether its object still lives, without a shared count. An object that is ever
// referenced takes a slot; each slot has a generation that grows when its object goes away, and
// a Ref remembers the slot and generation it saw. Slots are reused, generations never go back.
// Main thread only, like every scene object: nothing is atomic. The table is never freed, so that
// objects destroyed during process exit still find it.
class RefSlots {
  public:
    // A slot for a newly referenced object (never 0: that means "no slot").
    static std::uint32_t Acquire();
    // The slot's object is gone: every Ref to it now reads as null.
    static void Release(std::uint32_t slot);
    static std::uint32_t Generation(std::uint32_t slot) { return generations_[slot]; }

  private:
    static void Grow();

    static inline std::uint32_t* generations_ = nullptr;
    static inline std::uint32_t* free_ = nullptr;  // released slots, a stack
    static inline std::uint32_t used_ = 0;         // slots handed out so far, slot 0 included
    static inline std::uint32_t freeCount_ = 0;
    static inline std::uint32_t capacity_ = 0;
};

}  // namespace engine
