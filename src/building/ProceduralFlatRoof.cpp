/*
 * Builds the flat roof as the base from ConstructRoofBase plus a level lid. That call also fills
 * the outline and courtyard polygons the lid is cut from, so it has to run first.
 */
#include "building/ProceduralFlatRoof.h"

#include "building/MathUtils.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/PolygonTessellator.h"

namespace Corvane::Designer {

using engine::MeshDraft;

MeshDraft ProceduralFlatRoof::Construct(const engine::Vector2& /*parentLayoutOrigin*/) {
    engine::Path2 roofPolygon2;
    std::vector<engine::Vector3> roofPolygon3;
    engine::Paths2 roofHoles2;
    MeshDraft base = ConstructRoofBase(roofPolygon2, roofPolygon3, roofHoles2);

    // Outer minus courtyards: even-odd leaves them open.
    engine::PolygonTessellator tessellator;
    tessellator.AddContour(std::span<const engine::Vector3>(roofPolygon3));
    for (const auto& hole : roofHoles2) {
        std::vector<engine::Vector3> hole3;
        hole3.reserve(hole.size());
        // Courtyards come as plan points, so they are lifted to 3D to lie beside the outline.
        for (const auto& p : hole) hole3.push_back(engine::PlanToWorld(p));
        tessellator.AddContour(std::span<const engine::Vector3>(hole3));
    }
    MeshDraft top = tessellator.Tessellate(engine::WindingRule::Odd, engine::Vec3::up, true);
    top.Move({0.0f, roofConfig.thickness, 0.0f});
    // The UVs read only x and z, so raising the lid beforehand does not shift them.
    top.uv = Maths::MathUtils::GenerateUVs(top.vertices, wallsHeight, wallsHeight,
                                           Maths::PlanType::XZ, true);
    base.Add(top);
    // Painted last, so base and lid share the colour.
    base.Paint(roofColor);
    return base;
}

}  // namespace Corvane::Designer
