/*
 * Moves the plan screen between its views by activating objects, raising the event for exterior
 * walls and locking or unlocking the wall button. The view methods build on EnableWall and
 * DisableWall, which undo each other step by step. The presentation view also adds fade
 * components, which its OFF method destroys again.
 */
#include "view/ViewManager.h"

#include "core/GameEditorEvents.h"
#include "core/Tags.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "ui/menus/CloseAll.h"
#include "ui/menus/MyManager.h"
#include "ui/menus/PenalBehave.h"
#include "ui/menus/UIButton.h"
#include "view/MaterialAlphaFade.h"

namespace Corvane::Designer {

using Corvane::Events::GameEditorEvents;
using Action = GameEditorEvents::Action;

void ViewManager::Awake() {
    if (!instance) instance = this;
}

void ViewManager::OnDestroy() {
    // A second manager never took the reference in Awake, so destroying it must not clear the
    // first one's.
    if (instance.get() == this) instance.reset();
}

void ViewManager::SetWallInteractable(bool on) {
    if (wall && wall->button) wall->button->interactable = on;
}

void ViewManager::DisableWall() {
    GameEditorEvents::OnRequestButtonAction.Invoke(Action::ShowExteriorWalls, false);
    if (Tovrin::MyManager* m = Tovrin::MyManager::instance.get()) m->EnableAllTheLine();
    // The button is locked only after the event has gone out; EnableWall unlocks it before raising
    // its own.
    SetWallInteractable(false);
}

void ViewManager::EnableWall() {
    if (Tovrin::MyManager* m = Tovrin::MyManager::instance.get()) m->DisableAllTheLine();
    SetWallInteractable(true);
    GameEditorEvents::OnRequestButtonAction.Invoke(Action::ShowExteriorWalls, true);
}

void ViewManager::fpsView() {
    if (fpsObject) fpsObject->SetActive(true);
    DisableWall();
    // The colour is written into the material object itself, so whatever shares that object turns
    // white with it.
    for (const auto& m : allMaterials)
        if (m) m->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void ViewManager::On3DView() {
    if (fpsObject) fpsObject->SetActive(true);
    if (CurrentCanvas) CurrentCanvas->SetActive(false);
    if (viewPneal) viewPneal->OnStatusFalse();
    if (closeall) closeall->CloseOpenPenal();
    EnableWall();
}

void ViewManager::Disable3dView() {
    if (fpsObject) fpsObject->SetActive(false);
    if (CurrentCanvas) CurrentCanvas->SetActive(true);
    DisableWall();
}

void ViewManager::BLUEPRINTVIEW() {
    DisableWall();
}

void ViewManager::FLYOVERVIEW_ON() {
    EnableWall();
}

void ViewManager::FLYOVERVIEW_OFF() {
    DisableWall();
}

void ViewManager::FadeTagged(const std::string& tag) {
    const std::vector<engine::GameObject*> tagged = engine::GameObject::FindGameObjectsWithTag(tag);
    // All exterior walls wear one material, all roof parts another: the first one found.
    std::shared_ptr<engine::Material> shared;
    // Only the search skips objects without a renderer or material; once a material is found, the
    // loop below gives those objects a fade too.
    for (engine::GameObject* go : tagged)
        if (auto* r = go->GetComponent<engine::Renderer>(); r && r->sharedMaterial()) {
            shared = r->sharedMaterial();
            break;
        }
    if (!shared) return;
    for (engine::GameObject* go : tagged)
        materialAlphaFades.emplace_back(go->AddComponent<MaterialAlphaFade>(
            [&](MaterialAlphaFade& f) { f.material = shared; }));
}

void ViewManager::PRESENTATION_ON() {
    EnableWall();
    FadeTagged(Tags::ExteriorWall);
    FadeTagged(Tags::Roof);
}

void ViewManager::PRESENTATION_OFF() {
    // The search goes by type and not through materialAlphaFades, so fades that were added
    // elsewhere are removed as well.
    for (MaterialAlphaFade* fade : engine::FindObjectsOfType<MaterialAlphaFade>(true)) {
        // Disabled first: that leaves its material opaque.
        fade->SetEnabled(false);
        engine::Destroy(fade);
    }
    materialAlphaFades.clear();
}

}  // namespace Corvane::Designer
