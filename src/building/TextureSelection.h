#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Corvane::Designer {

// Puts one material on every wall of the scene at once.
class TextureSelection : public engine::Behaviour {
  public:
    // Every object tagged "Wall" with a renderer gets `material`.
    void ChangeTexture(const std::shared_ptr<engine::Material>& material);
};

}  // namespace Corvane::Designer
