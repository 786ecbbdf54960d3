#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tovrin {

// Gives the live building's new meshes their default materials by layer, late in each frame,
// so that rooms, walls, shell and roof drawn in the editor look as they do in the viewer.
// Renderers that have a material keep it.
class EditorMaterials : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> root;

    void LateUpdate() override;
};

}  // namespace Tovrin
