/*
 * Looks up insert meshes by a key of packed 32-bit words and builds them on a miss. A caller fills
 * a Key with Add and passes it to Get, which stamps the entry with a rising use counter; the
 * lowest stamp decides which entry goes when the store is full. An application reset empties the
 * store.
 */
#include "building/OpeningMeshCache.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Application.h"

namespace Corvane::Designer {

namespace {
struct KeyHash {
    std::size_t operator()(const OpeningMeshCache::Key& k) const { return k.Hash(); }
};

struct Entry {
    OpeningMeshCache::Meshes meshes;
    std::uint64_t lastUse = 0;
};

struct Store {
    std::unordered_map<OpeningMeshCache::Key, Entry, KeyHash> entries;
    std::uint64_t uses = 0;
};

Store& TheStore() {
    // Never freed, so no mesh outlives the engine at exit; a reset starts empty like the scene.
    static Store* store = [] {
        auto* s = new Store();
        engine::Application::onReset.Add([s] { *s = Store(); });
        return s;
    }();
    return *store;
}

// The store must not be empty, since erasing end() is undefined; Get calls this only with
// MaxEntries held.
void EvictLeastRecentlyUsed(Store& store) {
    auto oldest = std::min_element(
        store.entries.begin(), store.entries.end(),
        [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    store.entries.erase(oldest);
}
}  // namespace

OpeningMeshCache::Key& OpeningMeshCache::Key::Add(float v) {
    // -0 compares equal to 0 and is overwritten with +0; otherwise its sign bit would make a
    // different key.
    if (v == 0.0f) v = 0.0f;
    // Words carry no type, so float 1.0 and int 1065353216 are stored alike; callers need one
    // fixed order of values.
    return Add(std::bit_cast<int>(v));
}

OpeningMeshCache::Key& OpeningMeshCache::Key::Add(int v) {
    if (count_ == Capacity) throw std::length_error("opening mesh key is full");
    words_[static_cast<std::size_t>(count_++)] = static_cast<std::uint32_t>(v);
    return *this;
}

OpeningMeshCache::Key& OpeningMeshCache::Key::Add(bool v) {
    return Add(v ? 1 : 0);
}

std::size_t OpeningMeshCache::Key::Hash() const {
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < count_; ++i) {
        h ^= words_[static_cast<std::size_t>(i)];
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

OpeningMeshCache::Meshes OpeningMeshCache::Get(const Key& key,
                                               const std::function<Meshes()>& make) {
    Store& store = TheStore();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) {
        if (store.entries.size() >= MaxEntries) EvictLeastRecentlyUsed(store);
        it = store.entries.emplace(key, Entry{make(), 0}).first;
    }
    it->second.lastUse = ++store.uses;
    // The shared pointers are copied out, so an insert keeps its meshes after the entry is
    // evicted.
    return it->second.meshes;
}

std::size_t OpeningMeshCache::EntryCount() {
    return TheStore().entries.size();
}

}  // namespace Corvane::Designer
