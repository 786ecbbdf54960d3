#pragma once

#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"

namespace Corvane::Designer {

// Placing generated meshes on mesh holders (an object with a MeshFilter and a MeshRenderer).
struct MeshHolder {
    // Replaces the holder's mesh. A MeshCollider on the same object that showed the old mesh
    // follows the new one, so colliders never keep the previous shape after a rebuild.
    static void SetMesh(engine::MeshFilter* holder, std::shared_ptr<engine::Mesh> mesh);
    static void SetMesh(engine::MeshFilter* holder, const engine::MeshDraft& draft) {
        SetMesh(holder, engine::ToMesh(draft));
    }
    static void SetMesh(engine::MeshFilter* holder, engine::MeshDraft&& draft) {
        SetMesh(holder, engine::ToMesh(std::move(draft)));
    }
    // Leaves the holder without a mesh.
    static void Clear(engine::MeshFilter* holder) { SetMesh(holder, nullptr); }
    // Adds a MeshCollider showing the holder's current mesh, unless the object has one.
    static void AddMeshColliderIfMissing(engine::MeshFilter* holder);
    // A new object under `parent` with a MeshFilter and a MeshRenderer.
    static engine::MeshFilter* Create(const std::string& name, engine::Transform* parent);
};

}  // namespace Corvane::Designer
