#include "app/EditorOpener.h"

#include "app/EditorControls.h"
#include "engine/camera/TouchCameraController.h"

namespace Tovrin {

void EditorOpener::Start() {
    Events::OnFileLoaded.Add(this, &EditorOpener::OnFileLoaded);
    Events::OnRequestButtonAction.Add(this, &EditorOpener::OnRequestAction);
}

void EditorOpener::OnDestroy() {
    Events::OnFileLoaded.Remove(this, &EditorOpener::OnFileLoaded);
    Events::OnRequestButtonAction.Remove(this, &EditorOpener::OnRequestAction);
}

void EditorOpener::OnFileLoaded(Events::FileType type) {
    if (type == Events::FileType::FloorMapFile) framesToWait_ = kSettleFrames;
}

void EditorOpener::OnRequestAction(Events::Action action, bool) {
    if (action == Events::Action::NewProject) framesToWait_ = kSettleFrames;
}

void EditorOpener::LateUpdate() {
    // The drawn items build their geometry when they start, a frame after the project opened.
    if (framesToWait_ > 0 && --framesToWait_ == 0) Frame();
}

void EditorOpener::Frame() {
    if (!camera || !plan) return;
    camera->FocusObject(plan.get(), false);
    camera->SnapToTarget();
    if (controls) controls->FrameInFreePart();
}

}  // namespace Tovrin
