#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object with its materials.
class MeshRenderer final : public Renderer {
  public:
    // World box of the filter's mesh bounds under the object's transform; without a filter or a
    // mesh, a zero box at the object's world position.
    Bounds bounds() const override;
};

}  // namespace engine
