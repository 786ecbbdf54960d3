#include "app/EditorOpener.h"

#include "app/EditorControls.h"
#include "app/ViewPanel.h"
#include "core/AppController.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Time.h"

namespace Tovrin {

using Corvane::Designer::AppController;

void EditorOpener::Start() {
    Events::OnFileLoaded.Add(this, &EditorOpener::OnFileLoaded);
    Events::OnRequestButtonAction.Add(this, &EditorOpener::OnRequestAction);
    engine::CameraControllerRequests::OnFocusObject.Add(this, &EditorOpener::OnFocusRequested);
}

void EditorOpener::OnDestroy() {
    Events::OnFileLoaded.Remove(this, &EditorOpener::OnFileLoaded);
    Events::OnRequestButtonAction.Remove(this, &EditorOpener::OnRequestAction);
    engine::CameraControllerRequests::OnFocusObject.Remove(this, &EditorOpener::OnFocusRequested);
}

void EditorOpener::OnFileLoaded(Events::FileType type) {
    if (type == Events::FileType::FloorMapFile) Opened();
    if (type == Events::FileType::BuildingRead) FrameLater(building.get());
}

void EditorOpener::OnRequestAction(Events::Action action, bool) {
    if (action == Events::Action::NewProject) Opened();
}

void EditorOpener::Opened() {
    // Framing an empty plan keeps the zoom it finds, and a 3D view keeps its angles: both would
    // be the previous project's.
    if (views) views->Restart();
    if (camera) camera->Restart();
    FrameLater(plan.get());
}

void EditorOpener::OnFocusRequested(engine::GameObject* target, bool) {
    // A refocus that lands after the preview was framed (the application controller's, when
    // slow frames put it in the same frame or later) would zoom onto the emptied plan.
    if (!previewing_ || !building || target == building.get()) return;
    target_ = building;
    framesToWait_ = 1;
    secondsToWait_ = 0.0f;
}

bool EditorOpener::ReframePreview() {
    if (!AppController::Instance || !building ||
        AppController::Instance->currentState != AppController::States::PreviewBuilding)
        return false;
    Frame(building.get());
    return true;
}

void EditorOpener::FrameLater(engine::GameObject* target) {
    target_ = target;
    framesToWait_ = kSettleFrames;
    secondsToWait_ = target && target == building.get() ? kBuildingSettleSeconds : 0.0f;
}

void EditorOpener::LateUpdate() {
    // Back from the preview, the plan is framed as when it opened.
    if (previewing_ && AppController::Instance &&
        AppController::Instance->currentState != AppController::States::PreviewBuilding) {
        previewing_ = false;
        FrameLater(plan.get());
    }
    if (!target_) return;
    // The drawn items build their geometry when they start, a frame after the project opened.
    secondsToWait_ -= engine::Time::deltaTime;
    if (--framesToWait_ > 0 || secondsToWait_ > 0.0f) return;
    Frame(target_.get());
    target_ = nullptr;
}

void EditorOpener::Frame(engine::GameObject* target) {
    if (!camera || !target) return;
    if (target == building.get()) {
        // The camera glides out until the whole stacked building and its grounds are in sight,
        // clear of the top bar, in the middle of the window: the panels fade while previewing.
        camera->SetViewOffset(engine::Vector3(0.0f));
        camera->SetScreenShift(engine::Vector2(0.0f));
        const float margin = camera->focusMargin;
        camera->focusMargin = margin * kPreviewMargin;
        camera->FocusObject(target, true);
        camera->focusMargin = margin;
        previewing_ = true;
        return;
    }
    camera->FocusObject(target, false);
    camera->SnapToTarget();
    if (controls) controls->FrameInFreePart();
}

}  // namespace Tovrin
