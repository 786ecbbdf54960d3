#pragma once

#include "building/ProceduralHippedRoof.h"

namespace Corvane::Designer {

// The hipped roof with every hip end (a three-point skeleton face) replaced by a vertical gable.
class ProceduralGabledRoof : public ProceduralHippedRoof {
  public:
    static constexpr float RoofPitch = 25.0f;  // degrees

    using ProceduralHippedRoof::ProceduralHippedRoof;

  protected:
    engine::MeshDraft ConstructFace(const engine::Path2& skeletonPolygon2) const override;
};

}  // namespace Corvane::Designer
