/*
 * Gathers what one camera may draw by walking the object tree depth first, multiplying each local
 * placement onto its parent's world matrix on the way down. Every active object sorts its
 * components into the frame's lists, and the first enabled light met is kept. Mesh items carry the
 * world matrix, material and world bounds worked out here. The frame is only added to, never
 * cleared.
 */
#include "engine/render/gl/SceneGather.h"

#include <cmath>
#include <optional>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/TextLabel.h"

namespace engine::gl {

namespace {

// Shared by the renderers without a material. It is built on first use and lives until exit, so
// the raw pointer kept in a DrawItem stays valid.
Material& DefaultMaterial() {
    static Material m = [] {
        Material d("Default");
        d.color = Color(0.8f, 0.8f, 0.8f, 1.0f);
        return d;
    }();
    return m;
}

// A mesh filled by hand may never have had its bounds computed; culling must not lose it.
Bounds LocalBounds(const Mesh& mesh) {
    // Bounds still equal to the default are taken as never computed. The result is not stored in
    // the mesh, so such a mesh is measured again on every call.
    if (mesh.bounds != Bounds() || mesh.vertices.size() < 2) return mesh.bounds;
    std::optional<Bounds> b;
    for (const Vector3& v : mesh.vertices) {
        // One NaN or infinite vertex would spoil the whole box; with no finite vertex the mesh's
        // own bounds are returned.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) continue;
        if (b)
            b->Encapsulate(v);
        else
            b = Bounds(v, Vector3(0.0f));
    }
    return b.value_or(mesh.bounds);
}

}  // namespace

// Walks the tree with the world matrices built top-down (cheaper than asking every transform).
void Collect(const GameObject* go, const Matrix4x4& parentMatrix, bool include,
             const GameObject* onlyUnder, int mask, Frame& f) {
    if (!go->activeSelf()) return;
    const Transform* t = go->transform();
    const Matrix4x4 world = parentMatrix * TRS(t->localPosition, t->localRotation, t->localScale);
    // Passed down by value, so it stays true for the whole subtree and does not reach siblings.
    include = include || go == onlyUnder;
    // The range is tested first because a shift by 32 or more is undefined. Layer 3 passes with
    // mask 8, as 1 << 3 is 8.
    const bool inMask = go->layer >= 0 && go->layer < 32 && (mask & (1 << go->layer)) != 0;
    const MeshFilter* filter = nullptr;
    for (const auto& c : go->components()) {
        if (c->IsDestroyRequested()) continue;
        // Exact types first: most components are transforms, filters and mesh renderers, and a
        // failed dynamic_cast is slow.
        const auto& component = *c;
        const std::type_info& type = typeid(component);
        if (type == typeid(Transform)) continue;
        if (auto* mf = dynamic_cast<const MeshFilter*>(c.get())) {
            filter = mf;
            continue;
        }
        // Lights come before the include test, so a subtree drawn alone is still lit by a light
        // elsewhere.
        if (auto* light = dynamic_cast<const Light*>(c.get())) {
            if (!f.light && light->enabled()) f.light = light;
            continue;
        }
        if (!include) continue;
        if (auto* o = dynamic_cast<const Outline*>(c.get())) {
            if (o->enabled()) f.outlines.push_back(o);
            continue;
        }
        auto* r = dynamic_cast<const Renderer*>(c.get());
        if (!r || !r->enabled() || !inMask) continue;
        if (auto* line = dynamic_cast<const LineRenderer*>(r)) {
            f.lines.push_back(line);
        } else if (auto* label = dynamic_cast<const TextLabel*>(r)) {
            f.labels.emplace_back(label, world);
        } else if (dynamic_cast<const MeshRenderer*>(r)) {
            // The filter may stand after the renderer in the component list, where the loop has
            // not met it yet.
            if (!filter) filter = go->GetComponent<MeshFilter>();
            if (!filter || !filter->sharedMesh || filter->sharedMesh->empty()) continue;
            DrawItem d;
            d.renderer = r;
            d.mesh = filter->sharedMesh;
            d.model = world;
            d.material = r->sharedMaterial() ? r->sharedMaterial().get() : &DefaultMaterial();
            d.bounds = TransformBounds(world, LocalBounds(*d.mesh));
            // A negative determinant, as from a scale of (-1, 1, 1), reverses the winding of the
            // triangles.
            d.mirrored = glm::determinant(Matrix4x4(world)) < 0.0f;
            d.visible = r->shadowCastingMode != ShadowCastingMode::ShadowsOnly;
            d.casts = r->shadowCastingMode != ShadowCastingMode::Off;
            d.receives = r->receiveShadows;
            f.items.push_back(std::move(d));
        }
    }
    for (int i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(i)->gameObject(), world, include, onlyUnder, mask, f);
}

}  // namespace engine::gl
