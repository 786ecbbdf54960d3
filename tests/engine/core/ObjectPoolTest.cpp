#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/ObjectPool.h"

using engine::ObjectPool;

namespace {

bool Aligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % 16 == 0;
}

// Blocks of many sizes, the pool's largest and beyond it included, held at once: each is aligned
// for any object and none overlaps another (each is filled with its own byte, then checked).
TEST(ObjectPoolTest, BlocksInUseAreAlignedAndApart) {
    const std::vector<std::size_t> sizes{1,
                                         8,
                                         15,
                                         16,
                                         17,
                                         100,
                                         200,
                                         24,
                                         24,
                                         512,
                                         900,
                                         ObjectPool::LargestBlock,
                                         ObjectPool::LargestBlock + 1,
                                         5000};
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (int round = 0; round < 40; ++round)
        for (std::size_t size : sizes) {
            auto* p = static_cast<unsigned char*>(ObjectPool::Allocate(size));
            ASSERT_TRUE(Aligned(p)) << size;
            std::memset(p, static_cast<int>(blocks.size() % 251), size);
            blocks.emplace_back(p, size);
        }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [p, size] = blocks[i];
        EXPECT_TRUE(std::all_of(p, p + size, [&](unsigned char c) { return c == i % 251; }))
            << "block " << i << " of " << size << " bytes was overwritten";
    }
    for (const auto& [p, size] : blocks) ObjectPool::Free(p, size);
}

#if !defined(__SANITIZE_ADDRESS__)
// A freed block serves the next request of its size class; other sizes do not take it.
TEST(ObjectPoolTest, AFreedBlockIsReusedForItsSizeOnly) {
    void* a = ObjectPool::Allocate(120);
    ObjectPool::Free(a, 120);
    void* other = ObjectPool::Allocate(40);
    EXPECT_NE(other, a);
    void* b = ObjectPool::Allocate(113);  // the same 16-byte class as 120
    EXPECT_EQ(b, a);
    ObjectPool::Free(b, 113);
    ObjectPool::Free(other, 40);
}
#endif

// A block made on one thread and freed on another stays usable there.
TEST(ObjectPoolTest, BlocksMayBeFreedOnAnotherThread) {
    void* made = nullptr;
    std::thread([&] { made = ObjectPool::Allocate(64); }).join();
    ASSERT_NE(made, nullptr);
    std::memset(made, 7, 64);
    ObjectPool::Free(made, 64);
    void* again = ObjectPool::Allocate(64);
    std::memset(again, 9, 64);
    ObjectPool::Free(again, 64);
}

}  // namespace
