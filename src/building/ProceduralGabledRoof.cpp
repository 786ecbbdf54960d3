/*
 * Chooses by corner count what stands on a skeleton face: three give a gable, others a pitched
 * slope.
 */
#include "building/ProceduralGabledRoof.h"

namespace Corvane::Designer {

engine::MeshDraft ProceduralGabledRoof::ConstructFace(const engine::Path2& skeletonPolygon2) const {
    if (skeletonPolygon2.size() == 3) return ConstructGableDraft(skeletonPolygon2, RoofPitch);
    return ConstructContourDraft(skeletonPolygon2, RoofPitch);
}

}  // namespace Corvane::Designer
