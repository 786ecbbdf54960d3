/*
 * Keeps an object's rendered mesh and its collision mesh in step, treating a collider as a
 * follower only while both point to the same mesh.
 */
#include "building/MeshHolder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane::Designer {

void MeshHolder::SetMesh(engine::MeshFilter* holder, std::shared_ptr<engine::Mesh> mesh) {
    if (!holder) return;
    // Must run before the holder's mesh is replaced, as the old pointer tells whether the collider
    // follows. A collider with a different mesh stays untouched; two null meshes count as equal,
    // so a follower still follows after Clear.
    if (auto* col = holder->GetComponent<engine::MeshCollider>();
        col && col->sharedMesh == holder->sharedMesh)
        col->sharedMesh = mesh;
    holder->sharedMesh = std::move(mesh);
}

void MeshHolder::AddMeshColliderIfMissing(engine::MeshFilter* holder) {
    if (!holder || holder->GetComponent<engine::MeshCollider>()) return;
    auto mesh = holder->sharedMesh;
    holder->gameObject()->AddComponent<engine::MeshCollider>(
        [&](engine::MeshCollider& c) { c.sharedMesh = mesh; });
}

engine::MeshFilter* MeshHolder::Create(const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* mf = go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    return mf;
}

}  // namespace Corvane::Designer
