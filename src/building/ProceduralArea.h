#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/geometry/Paths.h"
#include "engine/render/MeshFilter.h"

namespace Corvane::Designer {

// A self-contained walled enclosure centred on the object's origin, in metres: a rectangular
// ring of walls (inner faces looking in, outer faces looking out, a cap on top), or a hollow
// cube seen from inside and outside.
class ProceduralArea : public engine::Behaviour {
  public:
    enum class Type { Rectangle = 0, Cube = 1 };

    Type type = Type::Rectangle;
    float width = 50.0f;
    float depth = 50.0f;
    float height = 3.0f;
    float thickness = 0.2f;
    engine::Ref<engine::MeshFilter> wallsMf;

    // Builds the mesh of `type` and sets it on wallsMf; any other type does nothing.
    void Generate();

    // The enclosure as one draft; empty for a type that is not a member or a rectangle whose
    // contours vanish (zero width or depth).
    engine::MeshDraft CreateMesh() const;
    // "Walls": one full wall per edge i -> i + 1 of the closed ring.
    engine::MeshDraft GenerateWalls(std::span<const engine::Vector3> points, bool inward) const;
    // The ring between points1 (hole) and points2 (outline), facing up at `height`.
    engine::MeshDraft GenerateCeiling(std::span<const engine::Vector2> points1,
                                      std::span<const engine::Vector2> points2) const;
};

}  // namespace Corvane::Designer
