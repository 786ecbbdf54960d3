/*
 * Flattens the drawn part of an object tree into a list of nodes and a list of parts, linked by
 * index. Collect starts at the root, and Visit goes down depth first, taking a renderer from
 * DrawingRenderer and a part index from PartOf. A node is appended after its children, so the
 * indices in its child list are smaller than its own.
 */
#include "engine/export/ModelCollector.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// The list must hold whole triangles: 0 and 7 indices are refused, 6 pass. ObjWriter adds these
// indices to its vertex numbers unchecked, so a bad one has to stop here.
bool Writable(const Mesh& mesh) {
    if (mesh.triangles.size() < 3 || mesh.triangles.size() % 3 != 0) return false;
    for (const Vector3& v : mesh.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    const int count = mesh.vertexCount();
    for (int i : mesh.triangles)
        if (i < 0 || i >= count) return false;
    return true;
}

const MeshRenderer* DrawingRenderer(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (c->IsDestroyRequested()) continue;
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get()); r && ModelCollector::Draws(*r))
            return r;
    }
    return nullptr;
}

class Collector {
  public:
    ExportModel model;

    // Index of the new node, or -1 when nothing under `go` is drawn.
    int Visit(const GameObject& go, const Matrix4x4& parentWorld, const Vector3& position,
              const Quaternion& rotation, const Vector3& scale) {
        if (!go.activeSelf()) return -1;
        const Matrix4x4 world = parentWorld * TRS(position, rotation, scale);
        int part = -1;
        // The filter is used without a null test because DrawingRenderer returns a renderer only
        // if Draws has found its filter and mesh.
        if (const MeshRenderer* r = DrawingRenderer(go))
            part = PartOf(go.GetComponent<MeshFilter>()->sharedMesh, r->sharedMaterial());
        std::vector<int> children;
        const Transform* t = go.transform();
        for (int i = 0; i < t->childCount(); ++i) {
            const Transform* c = t->GetChild(i);
            int child =
                Visit(*c->gameObject(), world, c->localPosition, c->localRotation, c->localScale);
            if (child >= 0) children.push_back(child);
        }
        if (part < 0 && children.empty()) return -1;
        model.nodes.push_back(
            {go.name, position, rotation, scale, world, part, std::move(children)});
        return static_cast<int>(model.nodes.size()) - 1;
    }

  private:
    std::map<std::pair<const Mesh*, const Material*>, int> parts_;

    // Parts are shared by pointer, not by content: the same mesh with a second material makes a
    // second part.
    int PartOf(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
        auto key = std::make_pair(mesh.get(), material.get());
        auto it = parts_.find(key);
        if (it != parts_.end()) return it->second;
        model.parts.push_back({mesh, material});
        const int index = static_cast<int>(model.parts.size()) - 1;
        parts_.emplace(key, index);
        return index;
    }
};

}  // namespace

bool ModelCollector::Draws(const MeshRenderer& renderer) {
    if (!renderer.enabled()) return false;
    const MeshFilter* filter = renderer.gameObject()->GetComponent<MeshFilter>();
    return filter && filter->sharedMesh && Writable(*filter->sharedMesh);
}

ExportModel ModelCollector::Collect(const GameObject* root) {
    Collector c;
    // This test covers the ancestors too; below the root activeSelf is enough, since Visit does
    // not go into an inactive object.
    if (!root || !root->activeInHierarchy()) return c.model;
    const Transform* t = root->transform();
    // With the identity as parent, the root's world placement stands in for its local one.
    const int index =
        c.Visit(*root, Matrix4x4(1.0f), t->position(), t->rotation(), t->lossyScale());
    if (index >= 0) c.model.roots.push_back(index);
    return c.model;
}

}  // namespace engine
