/*
 * Keeps finished pairs of albedo and normal map in one map in memory, backed by raw byte files in
 * the cache folder. A lookup that misses the map goes through Load, which tries the file, then
 * generates the pair and hands it to the folder. Prepare does this for many keys on worker
 * threads, but the map has no lock, so there only the calling thread touches it.
 */
#include "engine/render/PictureCache.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/platform/CacheFolder.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

using Pictures = ProceduralTextures::Pictures;

// Map nodes do not move when others are added and nothing here erases one, so the reference Get
// returns stays valid as the cache grows.
std::map<PictureCache::Key, Pictures>& Memory() {
    static std::map<PictureCache::Key, Pictures> pictures;
    return pictures;
}

std::uint32_t Bits(float f) {
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

}  // namespace

// The tint's exact bits and the generator's version in the name: any change makes a new file.
std::string PictureCache::FileName(const Key& key) {
    const int size = ProceduralTextures::DefaultSize(key.kind);
    char name[96];
    std::snprintf(name, sizeof name, "Textures/%d_%d_%08x%08x%08x_v%d.rgba",
                  static_cast<int>(key.kind), size, Bits(key.tint.r), Bits(key.tint.g),
                  Bits(key.tint.b), ProceduralTextures::kVersion);
    return name;
}

namespace {

// Albedo then normal map, both size x size RGBA.
std::optional<Pictures> ReadCached(const PictureCache::Key& key) {
    const int size = ProceduralTextures::DefaultSize(key.kind);
    auto bytes = CacheFolder::Read(PictureCache::FileName(key));
    const size_t one = static_cast<size_t>(size) * static_cast<size_t>(size) * 4;
    // A file of the wrong length counts as missing and is made again. At size 512 one picture is
    // 1048576 bytes, so 2097152 are expected.
    if (!bytes || bytes->size() != 2 * one) return std::nullopt;
    Pictures p{std::make_shared<Texture2D>(size, size), std::make_shared<Texture2D>(size, size)};
    std::memcpy(p.albedo->data(), bytes->data(), one);
    std::memcpy(p.normalMap->data(), bytes->data() + one, one);
    return p;
}

void WriteCached(const PictureCache::Key& key, const Pictures& p) {
    if (!CacheFolder::enabled()) return;
    std::vector<std::uint8_t> bytes(p.albedo->pixels());
    bytes.insert(bytes.end(), p.normalMap->pixels().begin(), p.normalMap->pixels().end());
    CacheFolder::Write(PictureCache::FileName(key), bytes);
}

// Pure CPU work with nothing shared but the output slot: safe on any thread.
Pictures Load(const PictureCache::Key& key) {
    if (auto cached = ReadCached(key)) return *cached;
    Pictures p =
        ProceduralTextures::Make(key.kind, ProceduralTextures::DefaultSize(key.kind), key.tint);
    WriteCached(key, p);
    return p;
}

}  // namespace

// Alpha takes no part, here or in FileName, so tints that differ only in alpha share one entry.
bool PictureCache::Key::operator<(const Key& o) const {
    return std::make_tuple(static_cast<int>(kind), tint.r, tint.g, tint.b) <
           std::make_tuple(static_cast<int>(o.kind), o.tint.r, o.tint.g, o.tint.b);
}

const Pictures& PictureCache::Get(const Key& key) {
    auto& memory = Memory();
    auto it = memory.find(key);
    if (it == memory.end()) it = memory.emplace(key, Load(key)).first;
    return it->second;
}

bool PictureCache::Has(const Key& key) {
    return Memory().count(key) != 0;
}

void PictureCache::Put(const Key& key, Pictures pictures) {
    Memory().emplace(key, std::move(pictures));
}

void PictureCache::Prepare(const std::vector<Key>& keys) {
    std::vector<Key> missing;
    // Keys are equal when neither sorts before the other. Dropping repeats keeps two threads from
    // making and writing the same file.
    for (const Key& k : keys)
        if (!Memory().count(k) && std::none_of(missing.begin(), missing.end(),
                                               [&](const Key& m) { return !(m < k) && !(k < m); }))
            missing.push_back(k);
    if (missing.empty()) return;
    std::vector<Pictures> made(missing.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Each next++ hands out a different index and `made` never grows, so no two threads write
        // the same slot.
        for (size_t i = next++; i < missing.size(); i = next++) made[i] = Load(missing[i]);
    };
    // hardware_concurrency may return 0, hence the 1. Three missing keys on eight cores give three
    // workers: two in the pool and the caller.
    const size_t threads =
        std::min<size_t>(missing.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the threads there are share the rest
        }
    }
    // The caller works too, so the list gets finished even if no thread could be started.
    work();
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < missing.size(); ++i) Memory().emplace(missing[i], std::move(made[i]));
}

}  // namespace engine
