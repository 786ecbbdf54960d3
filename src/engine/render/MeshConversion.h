#pragma once

#include <memory>

#include "engine/geometry/MeshDraft.h"
#include "engine/render/Mesh.h"

namespace engine {

// The bridge between the mesh toolkit's drafts (plain geometry data) and the renderer's meshes;
// kept here so that geometry never depends on rendering.

// Makes a mesh: same arrays, same name, bounds computed, 32-bit indices when there are more than
// 65535 vertices (else 16-bit).
std::shared_ptr<Mesh> ToMesh(const MeshDraft& draft);
// The same, taking the draft's arrays over instead of copying them.
std::shared_ptr<Mesh> ToMesh(MeshDraft&& draft);
// Fills an existing mesh (reusing its storage).
void ToMesh(const MeshDraft& draft, Mesh& mesh);
// Copies a mesh into a draft; missing normals, uvs and colours get the draft's defaults.
MeshDraft FromMesh(const Mesh& mesh);

}  // namespace engine
