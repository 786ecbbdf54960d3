#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh an object shows (and that a MeshRenderer on the same object draws). Setting a
// new mesh replaces the old one; null shows nothing.
class MeshFilter final : public Component {
  public:
    std::shared_ptr<Mesh> sharedMesh;

    // Same as sharedMesh (kept for code that reads "the mesh").
    const std::shared_ptr<Mesh>& mesh() const { return sharedMesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

}  // namespace engine
