#pragma once

#include <span>
#include <vector>

#include "core/BuildSettings.h"
#include "core/RoofConfig.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/geometry/Paths.h"
#include "engine/math/Math.h"

namespace Corvane::Designer {

// Something that builds its own mesh draft. The origin is the layout point of the parent it is
// built for; roofs do not use it.
class IConstructible {
  public:
    virtual ~IConstructible() = default;
    virtual engine::MeshDraft Construct(const engine::Vector2& parentLayoutOrigin) = 0;
};

// One roof over one outline, as a mesh draft; the kinds (flat, hipped, gabled) differ only in
// the part above the roof base.
//
// Units: metres. Input: foundationPolygon is the outline the roof stands on, plan (x, z),
// clockwise with x to the right and z up; holes are the courtyards inside it, counter-clockwise
// (the roof lies to the right of every edge). The roof slopes down towards each courtyard too,
// with its overhang reaching into it; a courtyard the overhang closes up is roofed over.
// Output frame: plan (x, z) becomes (x, height, z); height 0 is the top of the walls below (the
// caller lifts the roof there).
//
// Every Construct throws std::runtime_error for an outline it cannot roof (fewer than 3 points,
// no area, a straight skeleton that cannot be computed, a mesh that would hold non-finite
// points); it never returns a half-built roof as if it had worked.
class ProceduralRoof : public IConstructible {
  public:
    engine::Path2 foundationPolygon;
    engine::Paths2 holes;
    RoofConfig roofConfig;
    engine::Color roofColor;
    // Texture scale of the flat parts (one repeat per storey height, as the walls).
    float wallsHeight = DefaultBuildSettings.wallsHeight;

    ProceduralRoof(engine::Path2 foundation, const RoofConfig& config, const engine::Color& color,
                   float wallsHeight = DefaultBuildSettings.wallsHeight);
    ProceduralRoof(engine::Path2 foundation, engine::Paths2 courtyards, const RoofConfig& config,
                   const engine::Color& color, float wallsHeight);

    // The part every kind shares: the roof edge polygon (foundation grown by the overhang), in 2D
    // and at height 0, and the draft holding the border (roof edge, 0 to thickness) and the
    // overhang's underside.
    engine::MeshDraft ConstructRoofBase(engine::Path2& roofPolygon2,
                                        std::vector<engine::Vector3>& roofPolygon3) const;
    // The same with the courtyards: roofHoles2 gets each shrunk by the overhang, with its own
    // border and underside (none for a courtyard the overhang closes up). Where the overhang
    // would close a notch narrower than twice itself, the roof edge is grown by the clipper
    // instead of the simple offset, and the pockets it closes in join roofHoles2.
    engine::MeshDraft ConstructRoofBase(engine::Path2& roofPolygon2,
                                        std::vector<engine::Vector3>& roofPolygon3,
                                        engine::Paths2& roofHoles2) const;
    // Vertical band from roofPolygon3 (height 0) up to roofPolygon2 at the thickness, facing out.
    static engine::MeshDraft ConstructBorder(const engine::Path2& roofPolygon2,
                                             std::span<const engine::Vector3> roofPolygon3,
                                             const RoofConfig& roofConfig);
    // Horizontal band between the foundation and the roof edge at height 0, facing down.
    static engine::MeshDraft ConstructOverhang(const engine::Path2& foundationPolygon,
                                               std::span<const engine::Vector3> roofPolygon3);
    // One slope over a straight-skeleton face whose first two points are its eave; every point
    // rises with its distance from the eave line at roofPitch degrees.
    engine::MeshDraft ConstructContourDraft(const engine::Path2& skeletonPolygon2,
                                            float roofPitch) const;
    // Gable end for a hip triangle (eave p0, p1, apex): a vertical triangle up to the ridge over
    // the eave, and two sloped triangles carrying the side slopes out to it.
    static engine::MeshDraft ConstructGableDraft(const engine::Path2& skeletonPolygon2,
                                                 float roofPitch);
    // Up turned by roofPitch degrees about the eave direction: leans to the left of the
    // direction seen from above, i.e. outwards for a clockwise outline.
    static engine::Vector3 CalculateRoofNormal(const engine::Vector2& edgeDirection2,
                                               float roofPitch);
    static float CalculateVertexHeight(const engine::Vector2& vertex, const engine::Vector2& edgeA,
                                       const engine::Vector2& edgeDirection, float roofPitch);
};

}  // namespace Corvane::Designer
