#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {

// The built-in surface pictures, made once per kind and tint at their default size and kept for
// the whole run. A picture missing from memory is read from the cache folder, else made (and
// stored there); Prepare makes a whole set on several threads at once.
class PictureCache {
  public:
    struct Key {
        ProceduralTextures::Kind kind;
        Color tint;
        bool operator<(const Key& o) const;
    };

    static const ProceduralTextures::Pictures& Get(const Key& key);
    // Whether the pictures of `key` are in memory already.
    static bool Has(const Key& key);
    // Keeps pictures of `key` made ahead (ProceduralTextures::Maker at the default size), unless
    // some are kept already.
    static void Put(const Key& key, ProceduralTextures::Pictures pictures);
    // The cache file of a key: its kind, size, exact tint and the generator's version.
    static std::string FileName(const Key& key);
    // Makes the missing pictures of `keys` before they are asked for one by one.
    static void Prepare(const std::vector<Key>& keys);
};

}  // namespace engine
