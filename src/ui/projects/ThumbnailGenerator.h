#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Corvane::Designer {

// Set-up tool of the "GenerateThumbnails" scene: renders a 256x256 thumbnail of every interior
// module template into the program's resource folder + outputPath + <name>.png when it starts.
class ThumbnailGenerator : public engine::Behaviour {
  public:
    // Writes over thumbnails that exist already.
    bool regenerate = false;
    engine::Color bgColor{0.3f, 0.3f, 0.3f, 0.0f};
    std::string outputPath = "/Corvane/InteriorDesigner/Resources/Thumbnails/";
    // Modules face +z: seen from in front and above, a little from their right.
    static constexpr engine::Vector3 kModuleViewDirection{-0.8f, -1.0f, -1.2f};

    void Start() override;

    // The modules of the catalogue whose templates are registered under "InteriorModules/";
    // returns how many thumbnails were written.
    int GenerateAll();
};

}  // namespace Corvane::Designer
