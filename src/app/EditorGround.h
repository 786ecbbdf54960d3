#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/geometry/Bounds.h"

namespace engine {
class Texture2D;
}

namespace Tovrin {

// One metre of the drawing grid as a tiling picture: `cells` faint lattice lines across it and
// a stronger line along its edges, so that tiled pictures show a major line every metre. Sides of
// a power of two, so that the picture is mipmapped and stays calm when the view zooms out.
std::shared_ptr<engine::Texture2D> MakeGridPicture(int size, int cells);

// The plan editor's ground: the grid over `reference` (the plan's reference rectangle), a plain
// ground under and around it, and a collider under both that the pointer rays of the drawing
// controllers hit. Its "Grid" child is the part the 3D camera mode hides; its "Lawn" child
// (inactive) the ground the 3D views stand the house on.
engine::GameObject* MakeEditorGround(const engine::Bounds& reference);

// A meadow to the horizon, just under height 0, for the house to stand on. Only the square
// within `nearHalf` of `center` takes shadows: the renderer fits its shadow map to the
// receivers, and a receiver to the horizon would blur every shadow.
engine::GameObject* MakeLawn(const std::string& name, engine::Transform* parent,
                             const engine::Vector3& center, float nearHalf);

}  // namespace Tovrin
