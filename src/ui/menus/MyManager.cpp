/*
 * Holds scene-wide editing state and acts on it for the delete button, the grid and the polylines.
 */
#include "ui/menus/MyManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"

namespace Tovrin {

void MyManager::Awake() {
    if (!instance) instance = this;
}

void MyManager::Start() {
    // Flips the value set in the scene: false becomes true.
    isEditMode = !isEditMode;
    if (deleteButton) deleteButton->onClick.Add(this, &MyManager::DeleteControlPoint);
}

void MyManager::DeleteControlPoint() {
    if (removeSelectedControlPoint) removeSelectedControlPoint(controlPointsControllerFor2d.get());
    if (deleteButton) deleteButton->gameObject()->SetActive(false);
}

void MyManager::CameraChange() {
    // Uses the flag before it flips: leaving 3D, it is still true, so the grid appears.
    if (gride) gride->SetActive(is3dCamera);
    is3dCamera = !is3dCamera;
}

void MyManager::EditMode() {
    isEditMode = !isEditMode;
}

void MyManager::DisableAllTheLine() {
    // Forgets the earlier list, so EnableAllTheLine restores only the latest one.
    allLr.clear();
    for (engine::LineRenderer* r : engine::FindObjectsOfType<engine::LineRenderer>()) {
        allLr.emplace_back(r);
        r->SetEnabled(false);
    }
}

void MyManager::EnableAllTheLine() {
    for (auto& r : allLr)
        if (r) r->SetEnabled(true);
}

}  // namespace Tovrin
