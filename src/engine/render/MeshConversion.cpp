/*
 * Carries geometry between drafts and meshes by copying or moving whole arrays. Bounds and index
 * format are not part of a draft, so each way into a mesh works them out last, from the new
 * vertices.
 */
#include "engine/render/MeshConversion.h"

namespace engine {

std::shared_ptr<Mesh> ToMesh(const MeshDraft& draft) {
    auto mesh = std::make_shared<Mesh>();
    ToMesh(draft, *mesh);
    return mesh;
}

std::shared_ptr<Mesh> ToMesh(MeshDraft&& draft) {
    auto mesh = std::make_shared<Mesh>(std::move(draft.name));
    mesh->vertices = std::move(draft.vertices);
    mesh->normals = std::move(draft.normals);
    mesh->uv = std::move(draft.uv);
    mesh->colors = std::move(draft.colors);
    mesh->triangles = std::move(draft.triangles);
    mesh->RecalculateBounds();
    mesh->ChooseIndexFormat();
    return mesh;
}

// Leaves `version` alone: after refilling a mesh already on show, call MarkChanged so that it is
// uploaded again.
void ToMesh(const MeshDraft& draft, Mesh& mesh) {
    mesh.name = draft.name;
    mesh.vertices = draft.vertices;
    mesh.normals = draft.normals;
    mesh.uv = draft.uv;
    mesh.colors = draft.colors;
    mesh.triangles = draft.triangles;
    mesh.RecalculateBounds();
    mesh.ChooseIndexFormat();
}

MeshDraft FromMesh(const Mesh& mesh) {
    MeshDraft draft(mesh.name);
    draft.vertices = mesh.vertices;
    draft.triangles = mesh.triangles;
    // An array of any other length counts as missing: 3 normals for 4 vertices are dropped for 4
    // zero ones.
    const size_t n = draft.vertices.size();
    if (mesh.normals.size() == n)
        draft.normals = mesh.normals;
    else
        draft.normals.assign(n, Vector3(0.0f));
    if (mesh.uv.size() == n)
        draft.uv = mesh.uv;
    else
        draft.uv.assign(n, Vector2(0.0f));
    if (mesh.colors.size() == n)
        draft.colors = mesh.colors;
    else
        draft.colors.assign(n, Color::white());
    return draft;
}

}  // namespace engine
