/*
 * Builds a hollow shape as one mesh, either a cube shell or a rectangle of walls, and gives it to
 * the walls holder. For a rectangle, CreateMesh offsets the plan to an inner and an outer outline,
 * raises walls on both and closes the gap between them at the top. The helpers only return drafts;
 * Generate places the result.
 */
#include "building/ProceduralArea.h"

#include "building/MathUtils.h"
#include "building/MeshHolder.h"
#include "building/ProceduralRoom.h"
#include "engine/geometry/PolygonClipper.h"
#include "engine/geometry/PolygonTessellator.h"

namespace Corvane::Designer {

using engine::MeshDraft;
using engine::Paths2;
using engine::Vector3;
using Maths::MathUtils;
using Maths::PlanType;

void ProceduralArea::Generate() {
    if (type != Type::Rectangle && type != Type::Cube) return;
    MeshHolder::SetMesh(wallsMf.get(), CreateMesh());
}

MeshDraft ProceduralArea::CreateMesh() const {
    if (type == Type::Cube) {
        // Thickness is added once to the full width here, while the rectangle grows by it on both
        // sides: width 4 and thickness 0.2 give an outer cube of 4.2 but a rectangle 4.4 wide.
        MeshDraft draft = MeshDraft::Cube(width + thickness, true);
        draft.Add(MeshDraft::Cube(width, true).FlipFaces());
        return draft;
    }
    if (type != Type::Rectangle) return {};

    const float hw = width * 0.5f, hd = depth * 0.5f;
    const engine::Path2 corners{{-hw, -hd}, {-hw, hd}, {hw, hd}, {hw, -hd}};
    engine::PolygonOffsetter offsetter(2.0, 0.25);
    offsetter.AddPath(corners, engine::JoinType::Miter);
    const Paths2 inner = offsetter.Offset(0.0);
    const Paths2 outer = offsetter.Offset(thickness);
    if (inner.empty() || outer.empty()) return {};

    const auto inner3 = MathUtils::ConvertVector2To3(inner.front(), PlanType::XZ);
    const auto outer3 = MathUtils::ConvertVector2To3(outer.front(), PlanType::XZ);
    MeshDraft draft = GenerateWalls(inner3, false);
    draft.Add(GenerateWalls(outer3, true));
    draft.Add(GenerateCeiling(inner.front(), outer.front()));
    return draft;
}

MeshDraft ProceduralArea::GenerateWalls(std::span<const Vector3> points, bool inward) const {
    MeshDraft draft("Walls");
    const size_t n = points.size();
    // The modulo closes the ring: with 4 points, the last wall runs from point 3 back to point 0.
    for (size_t i = 0; i < n; ++i)
        draft.Add(ProceduralRoom::CreateWall(points[i], points[(i + 1) % n], height, inward));
    return draft;
}

// Subtracts the inner outline from the outer one, so the cap covers just the wall tops. The cap is
// turned before it is lifted; lifted first, a height of 3 would be turned into an offset along z.
MeshDraft ProceduralArea::GenerateCeiling(std::span<const engine::Vector2> points1,
                                          std::span<const engine::Vector2> points2) const {
    engine::PolygonClipper clipper;
    clipper.AddPath(points2, engine::PathRole::Subject);
    clipper.AddPath(points1, engine::PathRole::Clip);
    const Paths2 ring =
        clipper.Execute(engine::ClipOperation::Difference, engine::FillRule::EvenOdd);
    engine::PolygonTessellator tess;
    tess.AddContours(ring);
    MeshDraft cap = tess.Tessellate(engine::WindingRule::Odd, Vector3(0, 0, -1), true);
    // Plan (x, y) becomes (x, 0, y), the face looking up.
    cap.Rotate(engine::AngleAxis(90.0f, engine::Vec3::right)).Move(Vector3(0, height, 0));
    return cap;
}

}  // namespace Corvane::Designer
