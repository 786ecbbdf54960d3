#pragma once

namespace Corvane::Designer {

// The prefix of a thumbnail's file name is the member's name: "Floormap_" + id + "_persp".
enum class ThumbnailPrefixes { Interior = 0, Floormap = 1 };

inline const char* ThumbnailPrefixName(ThumbnailPrefixes p) {
    return p == ThumbnailPrefixes::Interior ? "Interior" : "Floormap";
}

}  // namespace Corvane::Designer
