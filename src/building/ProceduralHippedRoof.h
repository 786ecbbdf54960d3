#pragma once

#include "building/ProceduralRoof.h"

namespace Corvane::Designer {

// A roof sloping up from every eave at the same pitch, over the straight skeleton of the roof
// edge polygon: one slope per edge, hip triangles at the ends.
class ProceduralHippedRoof : public ProceduralRoof {
  public:
    static constexpr float RoofPitch = 25.0f;  // degrees

    using ProceduralRoof::ProceduralRoof;

    engine::MeshDraft Construct(const engine::Vector2& parentLayoutOrigin) override;

  protected:
    // The roof part over one skeleton face (eave first).
    virtual engine::MeshDraft ConstructFace(const engine::Path2& skeletonPolygon2) const;
};

}  // namespace Corvane::Designer
