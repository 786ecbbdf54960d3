#pragma once

#include "core/GameEditorEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class TouchCameraController;
}

namespace Tovrin {

class EditorControls;
class ViewPanel;

// Whenever the project browser opens a project, a sample or a new project into the editor, the
// views start again as for the first project (the plan view, the camera's own start: nothing of
// the previous project's zoom, orbit or walk) and the plan is framed at once; frames the whole
// stacked building when the building preview has built it.
class EditorOpener : public engine::Behaviour {
  public:
    engine::Ref<engine::TouchCameraController> camera;
    // What the camera frames: the editor's root.
    engine::Ref<engine::GameObject> plan;
    // The building preview's holder.
    engine::Ref<engine::GameObject> building;
    // Puts the framed plan into the part of the window the panels leave free.
    engine::Ref<EditorControls> controls;
    // Brought back to the plan view on every open.
    engine::Ref<ViewPanel> views;

    // While the building preview shows, frames the whole building again as the preview did;
    // false outside the preview.
    bool ReframePreview();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    using Events = Corvane::Events::GameEditorEvents;
    void OnFileLoaded(Events::FileType type);
    void OnRequestAction(Events::Action action, bool active);
    void OnFocusRequested(engine::GameObject* target, bool allowVerticalOffset);
    void Frame(engine::GameObject* target);
    // A project arrives: the views as they start, then its plan framed.
    void Opened();
    void FrameLater(engine::GameObject* target);

    static constexpr int kSettleFrames = 2;
    // After the storeys' rebuild delay, and after the application controller's own refocus half
    // a second after any load, which frames the editor's (emptied) plan.
    static constexpr float kBuildingSettleSeconds = 0.6f;
    float secondsToWait_ = 0.0f;
    // Room around the previewed building beyond the camera's own: the top bar and the corner
    // chips take part of the window.
    static constexpr float kPreviewMargin = 1.3f;
    bool previewing_ = false;
    int framesToWait_ = 0;
    engine::Ref<engine::GameObject> target_;
};

}  // namespace Tovrin
