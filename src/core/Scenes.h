#pragma once

#include <string>

namespace Corvane::Designer {

// Names of the scenes the code loads by name.
struct Scenes {
    static inline const std::string GenerateThumbnails = "GenerateThumbnails";
    static inline const std::string FloorMapEditor = "FloorMapEditor";
    // The interior-design scene.
    static inline const std::string InteriorDesigner = "InteriorDesigner";

    enum class Type {
        GenerateThumbnails = 619,
        FloorMapEditor = 492,
        InteriorDesigner = 397,
    };
};

}  // namespace Corvane::Designer
