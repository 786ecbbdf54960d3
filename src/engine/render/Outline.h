#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Draws a coloured band of `width` pixels around the screen silhouette of the registered mesh
// renderers while enabled, over everything else so a selected object stays visible behind walls.
// With no renderer registered, the mesh renderers of this object and its children are used.
// Outlines of the same colour and width ring their renderers together, so an object made of
// several outlined parts shows one ring around all of them.
class Outline : public Behaviour {
  public:
    Color color{1.0f, 0.62f, 0.1f, 1.0f};
    float width = 4.0f;
    std::vector<Ref<MeshRenderer>> renderers;

    void AddRenderer(MeshRenderer* r) { renderers.emplace_back(r); }
    void AddRenderers(const std::vector<MeshRenderer*>& rs) {
        for (MeshRenderer* r : rs) AddRenderer(r);
    }
};

}  // namespace engine
