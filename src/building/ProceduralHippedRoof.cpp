#include "building/ProceduralHippedRoof.h"

#include <stdexcept>
#include <string>

#include "engine/geometry/StraightSkeleton.h"

namespace Corvane::Designer {

using engine::MeshDraft;

MeshDraft ProceduralHippedRoof::Construct(const engine::Vector2& /*parentLayoutOrigin*/) {
    engine::Path2 roofPolygon2;
    std::vector<engine::Vector3> roofPolygon3;
    engine::Paths2 roofHoles2;
    MeshDraft base = ConstructRoofBase(roofPolygon2, roofPolygon3, roofHoles2);

    std::string error;
    std::vector<engine::Path2> skeleton =
        engine::StraightSkeleton::Generate(roofPolygon2, roofHoles2, &error);
    // Without a skeleton there would be a rim and no roof: report it so the caller can fall back.
    if (skeleton.empty()) throw std::runtime_error("straight skeleton failed: " + error);

    MeshDraft slopes;
    for (const auto& face : skeleton) slopes.Add(ConstructFace(face));
    slopes.Move({0.0f, roofConfig.thickness, 0.0f});
    base.Add(slopes);
    base.Paint(roofColor);
    return base;
}

MeshDraft ProceduralHippedRoof::ConstructFace(const engine::Path2& skeletonPolygon2) const {
    return ConstructContourDraft(skeletonPolygon2, RoofPitch);
}

}  // namespace Corvane::Designer
