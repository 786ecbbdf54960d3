#include "engine/core/ObjectPool.h"

#include <array>
#include <new>

namespace engine {

namespace {
constexpr std::size_t kGrain = 16;  // the default alignment of new
constexpr std::size_t kClasses = ObjectPool::LargestBlock / kGrain + 1;
constexpr std::size_t kSlabSize = 64 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so that objects destroyed during process exit still find it.
struct Lists {
    std::array<FreeBlock*, kClasses> free{};
    char* slab = nullptr;
    std::size_t slabLeft = 0;
};
thread_local Lists lists;

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

void* Cut(std::size_t bytes) {
    if (lists.slabLeft < bytes) {
        // The rest of the old slab is too small for this block; it stays unused.
        lists.slab = static_cast<char*>(::operator new(kSlabSize));
        lists.slabLeft = kSlabSize;
    }
    void* block = lists.slab;
    lists.slab += bytes;
    lists.slabLeft -= bytes;
    return block;
}
}  // namespace

void* ObjectPool::Allocate(std::size_t size) {
    if (!kPooled || size > LargestBlock) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = lists.free[c]) {
        // Freed blocks have long left the cache by the time a build takes them again: fetching
        // the next one now saves the following allocation a stall on memory.
        lists.free[c] = block->next;
        if (block->next) __builtin_prefetch(block->next, 1);
        return block;
    }
    return Cut(c * kGrain);
}

void ObjectPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size > LargestBlock) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    const std::size_t c = ClassOf(size);
    b->next = lists.free[c];
    lists.free[c] = b;
}

}  // namespace engine
