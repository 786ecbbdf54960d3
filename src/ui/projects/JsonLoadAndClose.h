#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Texture2D;
}

namespace Corvane::Designer {

// One card of the sample catalogue: shows the sample's name and picture and opens the sample in
// the editor.
class JsonLoadAndClose : public engine::Behaviour {
  public:
    // Tells the walk-through view that the open plan is a catalogue sample (its IsCatalog) and
    // shows its button that keeps the sample as a project. Unset, nothing happens.
    static inline std::function<void()> showAsCatalogPlan;
    // A sample is being opened; further taps are ignored until it is cleared.
    static inline bool loading = false;

    // The sample's built-in text resource ("EmbeddedFloorMaps/Studio Flat").
    std::string thisSample;
    // Shown and used as the project's name; the resource's own name when empty.
    std::string name;
    std::shared_ptr<engine::Texture2D> textureIcon;
    engine::Vector3 offSet{0.0f};

    void Start() override;
    void LoadThisSample();
};

}  // namespace Corvane::Designer
