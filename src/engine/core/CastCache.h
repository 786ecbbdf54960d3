#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// dynamic_cast from From* to T*, worked out once per dynamic type. A dynamic_cast walks the class
// tree and compares type names with strcmp at every step, and the interface asks for its
// rectangles, graphics and handlers thousands of times a frame. Within one most-derived type the
// distance from its From part to its T part never changes, as long as the type has only one From
// part (a component has one Component part) and no virtual bases (the engine has none), so the
// table keeps that distance, or "none", by type. Types are told apart by the address of their
// name: the engine and the system link into one program, where every type's name is one string.
// The scene lives on the main thread, and so does this table.
template <class T, class From>
class CastCache {
  public:
    static T* Cast(From* from) {
        if (!from) return nullptr;
        const void* key = typeid(*from).name();
        if (mask_) {
            for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
                const Entry& e = slots_[i];
                if (e.key == key) return e.offset == kNone ? nullptr : Apply(from, e.offset);
                if (!e.key) break;
            }
        }
        T* to = dynamic_cast<T*>(from);
        Remember(key, to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from)
                         : kNone);
        return to;
    }

  private:
    struct Entry {
        const void* key = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

    static T* Apply(From* from, std::ptrdiff_t offset) {
        using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
        return reinterpret_cast<T*>(reinterpret_cast<Byte*>(from) + offset);
    }

    static std::size_t Slot(const void* key) {
        // Names are at least 2-aligned; the multiplier spreads neighbouring addresses.
        const auto bits = reinterpret_cast<std::uintptr_t>(key) >> 1;
        return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull >> 32) & mask_;
    }

    static void Remember(const void* key, std::ptrdiff_t offset) {
        // Kept at most half full, so that a probe for a new type soon meets an empty slot.
        if ((count_ + 1) * 2 > mask_ + 1) Grow();
        std::size_t i = Slot(key);
        while (slots_[i].key) i = (i + 1) & mask_;
        slots_[i] = {key, offset};
        ++count_;
    }

    static void Grow() {
        const std::size_t size = mask_ ? (mask_ + 1) * 2 : 16;
        Entry* old = slots_;
        const std::size_t oldSize = mask_ ? mask_ + 1 : 0;
        slots_ = new Entry[size];
        mask_ = size - 1;
        for (std::size_t j = 0; j < oldSize; ++j) {
            if (!old[j].key) continue;
            std::size_t i = Slot(old[j].key);
            while (slots_[i].key) i = (i + 1) & mask_;
            slots_[i] = old[j];
        }
        delete[] old;
    }

    // Never freed: components may still be looked up while the program's statics are torn down.
    static inline Entry* slots_ = nullptr;
    static inline std::size_t mask_ = 0;
    static inline std::size_t count_ = 0;
};

// dynamic_cast<T*>(from), answered from CastCache after the first cast of each dynamic type.
template <class T, class From>
T* CachedCast(From* from) {
    return CastCache<T, From>::Cast(from);
}

}  // namespace engine
