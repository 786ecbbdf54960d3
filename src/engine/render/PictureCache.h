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
    // The cache file of a key: its kind, size, exact tint and the generator's version.
    static std::string FileName(const Key& key);
    // Makes the missing pictures of `keys` before they are asked for one by one.
    static void Prepare(const std::vector<Key>& keys);
};

}  // namespace engine
