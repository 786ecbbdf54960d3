#pragma once

#include "core/GameEditorEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class TouchCameraController;
}

namespace Tovrin {

class EditorControls;

// Frames the plan at once whenever the project browser opens a project, a sample or a new
// project into the editor, so that it never shows where the previous one was.
class EditorOpener : public engine::Behaviour {
  public:
    engine::Ref<engine::TouchCameraController> camera;
    // What the camera frames: the editor's root.
    engine::Ref<engine::GameObject> plan;
    // Puts the framed plan into the part of the window the panels leave free.
    engine::Ref<EditorControls> controls;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    using Events = Corvane::Events::GameEditorEvents;
    void OnFileLoaded(Events::FileType type);
    void OnRequestAction(Events::Action action, bool active);
    void Frame();

    static constexpr int kSettleFrames = 2;
    int framesToWait_ = 0;
};

}  // namespace Tovrin
