#pragma once

#include "building/ProceduralRoof.h"

namespace Corvane::Designer {

// A flat slab: the roof base with a level top at the roof thickness. Also the thin slab that
// closes the storeys below the top one.
class ProceduralFlatRoof : public ProceduralRoof {
  public:
    using ProceduralRoof::ProceduralRoof;

    engine::MeshDraft Construct(const engine::Vector2& parentLayoutOrigin) override;
};

}  // namespace Corvane::Designer
