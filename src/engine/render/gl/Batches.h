#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/DrawItem.h"

namespace engine::gl {

// Merges meshes that have not changed for a few frames into one buffer per material, drawing
// flags and region of space, so that a house of thousands of mesh holders takes a few dozen
// draws. A renderer whose mesh, mesh version, transform, material or flags changed is drawn on
// its own until it has been still for `kSettleFrames` frames; a batch is rebuilt only when its
// members change.
class Batches {
  public:
    static constexpr int kSettleFrames = 8;
    // Side of the cubes of space that batches are split by (metres).
    static constexpr float kCell = 16.0f;
    // Objects smaller than this (bounding radius, metres) stay single so that they can be
    // skipped when they cover less than a pixel (door handles are most of a house's triangles).
    static constexpr float kSmall = 0.3f;

    // Marks the items that go into batches (`batched`) and appends one item per batch to `out`.
    // `builds` counts rebuilt batches.
    void Process(std::vector<DrawItem>& items, std::vector<DrawItem>& out, long long& builds);
    void Release(bool deleteObjects);

  private:
    struct Track {
        std::uint64_t signature = 0;
        int changedAt = 0;
        int seenAt = 0;
    };
    struct Key {
        const Material* material;
        int flags;
        int x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Batch {
        std::vector<std::pair<int, std::uint64_t>> members;
        GpuMesh gpu;
        Bounds bounds;
        int usedAt = 0;
    };

    std::unordered_map<int, Track> tracks_;
    std::unordered_map<Key, Batch, KeyHash> batches_;
    int frame_ = 0;
    std::vector<std::uint8_t> vertices_, part_;
    std::vector<std::uint32_t> indices_, partIndices_;
};

}  // namespace engine::gl
