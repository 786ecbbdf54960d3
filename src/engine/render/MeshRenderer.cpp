/*
 * Works out a renderer's world box from the mesh's stored bounds, not its vertices, so
 * RecalculateBounds must have run after any edit.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Bounds(t->position(), Vector3(0.0f));
    return TransformBounds(t->localToWorldMatrix(), filter->sharedMesh->bounds);
}

}  // namespace engine
