#include "building/ProceduralFlatRoof.h"

#include "building/MathUtils.h"
#include "engine/geometry/PolygonTessellator.h"

namespace Corvane::Designer {

using engine::MeshDraft;

MeshDraft ProceduralFlatRoof::Construct(const engine::Vector2& /*parentLayoutOrigin*/) {
    engine::Path2 roofPolygon2;
    std::vector<engine::Vector3> roofPolygon3;
    MeshDraft base = ConstructRoofBase(roofPolygon2, roofPolygon3);

    MeshDraft top = engine::PolygonTessellator::Fill(roofPolygon3, engine::Vec3::up,
                                                     engine::WindingRule::Odd, true);
    top.Move({0.0f, roofConfig.thickness, 0.0f});
    top.uv = Maths::MathUtils::GenerateUVs(top.vertices, wallsHeight, wallsHeight,
                                           Maths::PlanType::XZ, true);
    base.Add(top);
    base.Paint(roofColor);
    return base;
}

}  // namespace Corvane::Designer
