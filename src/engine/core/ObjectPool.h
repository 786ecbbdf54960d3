#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Memory for scene objects. A built house makes and drops thousands of objects at a time; freed
// blocks wait in lists by size for the next object of that size, and new ones are cut from large
// slabs, so that building a scene costs few calls to the general allocator. Each thread keeps its
// own lists. Blocks are never given back; slabs stay for the life of the process. Under the
// address sanitizer every block comes from the general allocator, so that misuse is still caught.
class ObjectPool {
  public:
    static void* Allocate(std::size_t size);
    // `size` is the one given to Allocate.
    static void Free(void* block, std::size_t size) noexcept;

    // Blocks larger than this come from the general allocator.
    static constexpr std::size_t LargestBlock = 1024;

    // For the small containers and reference blocks that come and go with objects.
    template <class T>
    struct Allocator {
        using value_type = T;
        Allocator() = default;
        template <class U>
        Allocator(const Allocator<U>&) {}
        T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) { Free(p, n * sizeof(T)); }
        template <class U>
        bool operator==(const Allocator<U>&) const {
            return true;
        }
    };
};

// The lists of owned objects in the scene tree (components, children, roots).
template <class T>
using OwnedList = std::vector<std::unique_ptr<T>, ObjectPool::Allocator<std::unique_ptr<T>>>;

}  // namespace engine
