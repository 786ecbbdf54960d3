#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/Mesh.h"

namespace Corvane::Designer {

// The meshes of door and window inserts, shared by every insert of the same kind and size: the
// identical doors of a floor show one panel, one glass and one handle mesh between them instead
// of building their own. A shared mesh is never edited; an insert that changes is given other
// meshes. Entries are held strongly and outlive the inserts, because the editor rebuilds the
// same doors over and over; the least recently used goes once MaxEntries are held. Main thread
// only.
class OpeningMeshCache {
  public:
    // The numbers that decide an insert's meshes, compared bit for bit (0 and -0 are one value).
    class Key {
      public:
        Key& Add(float v);
        Key& Add(int v);
        Key& Add(bool v);
        bool operator==(const Key& other) const = default;
        std::size_t Hash() const;

      private:
        static constexpr int Capacity = 24;
        std::array<std::uint32_t, Capacity> words_{};
        int count_ = 0;
    };

    struct Meshes {
        std::shared_ptr<engine::Mesh> panel;
        std::shared_ptr<engine::Mesh> glass;
        std::shared_ptr<engine::Mesh> handles;  // null for inserts without handles
    };

    static constexpr std::size_t MaxEntries = 256;

    // The meshes for `key`; `make` builds them when the cache holds none.
    static Meshes Get(const Key& key, const std::function<Meshes()>& make);
    // Entries held; for tests.
    static std::size_t EntryCount();
};

}  // namespace Corvane::Designer
