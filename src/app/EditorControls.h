#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class TouchCameraController;
}  // namespace engine

namespace Tovrin {

class EditorHistory;
class EditorOpener;
class EditorPlanFile;
class TopBarMore;
class ViewButtonsLayout;

// Sits on the editor's top bar: "Save" and Ctrl+S (its one handler in the editor) write the plan,
// a short "Saved" confirms it; "Undo" and "Redo" step through the plan's history. The view
// buttons are the view panel's.
class EditorControls : public engine::Behaviour {
  public:
    engine::Ref<EditorPlanFile> file;
    // Saves in place of the plan file (the project editor's save); true when written.
    std::function<bool()> saveAction;
    engine::Ref<engine::TouchCameraController> camera;
    engine::Ref<engine::ui::Button> save, undo, redo;
    // "Reset camera" frames `plan` again, or the previewed building while the opener shows it.
    engine::Ref<engine::ui::Button> resetCamera;
    engine::Ref<engine::GameObject> plan;
    engine::Ref<EditorOpener> opener;
    // A save confirmation goes as soon as an undo leaves the saved plan.
    engine::Ref<EditorHistory> history;
    engine::Ref<engine::ui::Text> status;
    // In the project editor: shows the name of the project the browser holds.
    engine::Ref<engine::ui::Text> projectName;
    // The plan is framed in the part of the window that the top bar and the menu (a panel along
    // the right side, or a sheet along the bottom) leave free.
    engine::Ref<engine::ui::RectTransform> topBar, menuPanel;
    // Where the bar is too narrow for all its chips, some fold into "More".
    engine::Ref<TopBarMore> more;
    // Where the view buttons are rows along the top of the plan, the plan shows below them.
    engine::Ref<ViewButtonsLayout> viewButtons;
    // How long the confirmation of a save stays.
    float statusSeconds = 2.5f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    // Moves the view so that what the camera frames shows in the part of the window left free.
    void FrameInFreePart();
    // Frames the plan from above, or the whole house in a 3D view, in the free part; a plan with
    // nothing drawn as a new project shows it.
    void ResetCamera();

  private:
    void Save();
    void Saved(bool ok);
    // On a narrow screen the buttons keep their room: the app's name goes first, then the
    // chips that fold into "More" fold, then the plan's name is shortened and at last goes.
    void FitTopBar();
    // Folded, the bar's chips stand closer together and nearer its ends.
    void SetFolded(bool folded);

    // The plan's name as given and as shown, shortened where the bar is narrow.
    std::string fullName_, shownName_;
    struct Spacing {
        float bar = 0.0f, buttons = 0.0f, left = 0.0f, right = 0.0f;
    };
    std::optional<Spacing> wide_;
    // What the bar was last fitted to.
    struct Fitted {
        float room = 0.0f;
        std::string name, status;
        bool operator==(const Fitted&) const = default;
    };
    std::optional<Fitted> fitted_;

    float statusLeft_ = 0.0f;
    bool framed_ = false;
};

}  // namespace Tovrin
