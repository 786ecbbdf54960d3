/*
 * Outlines a module's meshes and swaps their materials for a see-through ghost. Start collects the
 * renderers, their materials and their outlines, and the other methods work from those lists.
 * Meshes added afterwards are therefore left out until Start runs again.
 */
#include "view/OutlineHandler.h"

#include "engine/core/GameObject.h"

namespace Corvane::Designer {

namespace {

// Hit shapes of a module, never part of its look.
bool IsCollider(const engine::MeshRenderer& r) {
    return r.gameObject()->name == "Collider";
}

}  // namespace

void OutlineHandler::Start() {
    outlines.clear();
    materials.clear();
    renderers.clear();
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
        renderers.emplace_back(r);
    for (const engine::Ref<engine::MeshRenderer>& r : renderers) {
        if (IsCollider(*r)) continue;
        engine::GameObject* go = r->gameObject();
        // Materials are stored by object name and the first one stays, so children with the same
        // name need the same material for Unghost to restore them properly.
        materials.try_emplace(go->name, r->sharedMaterial());
        engine::Outline* outline = go->GetComponent<engine::Outline>();
        if (!outline) {
            outline = go->AddComponent<engine::Outline>();
            outline->AddRenderers(go->GetComponentsInChildren<engine::MeshRenderer>(true));
        }
        // Applies a choice made through ShowOutline before the list was filled.
        outline->SetEnabled(showingOutlines);
        outlines.emplace_back(outline);
    }
}

void OutlineHandler::OnDestroy() {
    renderers.clear();
    outlines.clear();
    materials.clear();
}

void OutlineHandler::ShowOutline(bool show, int /*colorIndex*/) {
    showingOutlines = show;
    for (const engine::Ref<engine::Outline>& o : outlines)
        if (o) o->SetEnabled(show);
}

void OutlineHandler::Ghost(const std::shared_ptr<engine::Material>& transparentMaterial,
                           float alpha) {
    if (renderers.empty() || !transparentMaterial) return;
    // The copy keeps the caller's material unchanged, and one copy serves all the renderers of
    // this call.
    auto ghost = std::make_shared<engine::Material>(*transparentMaterial);
    ghost->color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
    // An opaque material given as the ghost still lets what is behind show.
    if (ghost->renderMode == engine::Material::RenderMode::Opaque)
        ghost->renderMode = engine::Material::RenderMode::Fade;
    for (const engine::Ref<engine::MeshRenderer>& r : renderers)
        if (r && !IsCollider(*r)) r->SetMaterial(ghost);
}

// The originals were recorded in Start, so ghosting twice in a row still leads back to them.
// Objects named "Collider" have no entry and are passed over.
void OutlineHandler::Unghost() {
    for (const engine::Ref<engine::MeshRenderer>& r : renderers) {
        if (!r) continue;
        auto it = materials.find(r->gameObject()->name);
        if (it != materials.end()) r->SetSharedMaterial(it->second);
    }
}

}  // namespace Corvane::Designer
