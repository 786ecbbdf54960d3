#pragma once

#include "engine/export/ExportModel.h"

namespace engine {

class GameObject;
class MeshRenderer;

// Turns an object tree into an ExportModel: every active object with an enabled MeshRenderer
// whose MeshFilter holds a mesh with triangles becomes a node with its mesh, every active object
// above such nodes a group; subtrees that draw nothing are left out. The root keeps its world
// placement. Meshes that could not be written (non-finite vertices, indices out of range) are
// left out too. An inactive or null root gives an empty model.
class ModelCollector {
  public:
    static ExportModel Collect(const GameObject* root);
    // Whether the renderer draws something the collector would export.
    static bool Draws(const MeshRenderer& renderer);
};

}  // namespace engine
