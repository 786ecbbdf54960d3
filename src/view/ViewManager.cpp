#include "view/ViewManager.h"

#include "core/GameEditorEvents.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "ui/menus/CloseAll.h"
#include "ui/menus/MyManager.h"
#include "ui/menus/PenalBehave.h"
#include "ui/menus/UIButton.h"

namespace Corvane::Designer {

using Corvane::Events::GameEditorEvents;
using Action = GameEditorEvents::Action;

void ViewManager::Awake() {
    if (!instance) instance = this;
}

void ViewManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void ViewManager::SetWallInteractable(bool on) {
    if (wall && wall->button) wall->button->interactable = on;
}

void ViewManager::DisableWall() {
    GameEditorEvents::OnRequestButtonAction.Invoke(Action::ShowExteriorWalls, false);
    if (Tovrin::MyManager* m = Tovrin::MyManager::instance.get()) m->EnableAllTheLine();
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

void ViewManager::PRESENTATION_ON() {
    EnableWall();
    // The fading by distance joins here once it exists; until then the presentation shows the
    // walls and roof whole.
}

void ViewManager::PRESENTATION_OFF() {}

}  // namespace Corvane::Designer
