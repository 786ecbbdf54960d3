#include "building/OpeningMeshCache.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <unordered_map>

namespace Corvane::Designer {

namespace {
struct KeyHash {
    std::size_t operator()(const OpeningMeshCache::Key& k) const { return k.Hash(); }
};

struct Entry {
    std::weak_ptr<engine::Mesh> panel;
    std::weak_ptr<engine::Mesh> glass;
    std::weak_ptr<engine::Mesh> handles;
    bool withHandles = false;

    bool Lock(OpeningMeshCache::Meshes& out) const {
        out.panel = panel.lock();
        out.glass = glass.lock();
        out.handles = handles.lock();
        return out.panel && out.glass && (out.handles || !withHandles);
    }
    bool Expired() const { return panel.expired() && glass.expired() && handles.expired(); }
};

struct Store {
    std::unordered_map<OpeningMeshCache::Key, Entry, KeyHash> entries;
    // Swept when it grows past this, so that sizes no insert shows any more do not pile up.
    std::size_t sweepAt = 64;
};

Store& TheStore() {
    static Store store;
    return store;
}
}  // namespace

OpeningMeshCache::Key& OpeningMeshCache::Key::Add(float v) {
    if (v == 0.0f) v = 0.0f;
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
    Meshes meshes;
    auto it = store.entries.find(key);
    if (it != store.entries.end() && it->second.Lock(meshes)) return meshes;

    meshes = make();
    if (store.entries.size() >= store.sweepAt) {
        std::erase_if(store.entries, [](const auto& e) { return e.second.Expired(); });
        store.sweepAt = std::max<std::size_t>(64, 2 * store.entries.size());
    }
    store.entries[key] =
        Entry{meshes.panel, meshes.glass, meshes.handles, static_cast<bool>(meshes.handles)};
    return meshes;
}

std::size_t OpeningMeshCache::EntryCount() {
    return TheStore().entries.size();
}

}  // namespace Corvane::Designer
