#pragma once

#include <array>
#include <optional>

#include "core/AppController.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Corvane::Designer {
class BuildingMaterialController;
class ViewManager;
}  // namespace Corvane::Designer

namespace Tovrin {

class MyManager;
class UIButton;

// The editor's view buttons, one selected at a time: "Plan" (from above, where one finger or the
// left button draws), "3D" (turning around the house, roof on), "Walk" (through the house in
// first person) and "Presentation" (around the house, exterior walls and roof fading with
// distance). Each switch leaves the old view through the view manager and enters the new one.
// Beside them in the 3D views, "Roof" and "Walls" show or hide those parts, lit while shown.
// The building preview opens in a 3D view (the orbit from the plan) and keeps its framing of the
// whole building in every view; leaving it returns to the view the user had before.
class ViewPanel : public engine::Behaviour {
  public:
    enum class View { Plan, Orbit, Walk, Presentation };

    engine::Ref<Corvane::Designer::ViewManager> views;
    engine::Ref<engine::TouchCameraController> camera;
    engine::Ref<MyManager> manager;
    // The shell's look, which the "Roof" and "Walls" buttons show lit while its parts are shown.
    engine::Ref<Corvane::Designer::BuildingMaterialController> shell;
    // The ground the 3D views stand the house on, where the plan view shows its grid.
    engine::Ref<engine::GameObject> lawn;
    // What the 3D views frame as they open: the plan's building.
    engine::Ref<engine::GameObject> building;
    // Plan, 3D, Walk, Presentation.
    std::array<engine::Ref<UIButton>, 4> buttons;
    // The row of "Roof" and "Walls", shown in the 3D views.
    engine::Ref<engine::GameObject> shellButtons;
    engine::Ref<UIButton> roofButton, wallsButton;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Switches as a click on the view's button does.
    void Show(View v);
    // Back to the plan view, forgetting the framing the 3D views keep for it: a project opened
    // next is seen as the editor first shows it.
    void Restart();
    View view() const { return current_; }

  private:
    void Apply(View v);
    void Leave(View v);
    void Enter(View v);
    void Paint();
    // Roof on in the 3D views, unless an item is being drawn under it.
    void ShowRoofFor(View v);
    void OnAppStateChange(Corvane::Designer::AppController::States state);

    View current_ = View::Plan;
    // The plan view's own framing, which the 3D views leave for it.
    std::optional<engine::TouchCameraController::Framing> planFraming_;
    // While the building is previewed, and the view the user had before, which leaving the
    // preview returns to.
    bool previewing_ = false;
    View beforePreview_ = View::Plan;
};

// The view buttons in a column under the top bar's left end (where neither form of the menu
// reaches), rows along the top of the plan on a phone held upright (see ViewButtonsLayout), with
// the view manager, the walker and its stick, and the sun's shadow fading between the top and the
// 3D views. `drawing` is the plan editor's own interface, hidden while walking.
ViewPanel* MakeViewPanel(engine::Transform* canvas, float topBarHeight,
                         engine::TouchCameraController* camera, MyManager* manager,
                         Corvane::Designer::BuildingMaterialController* shell,
                         engine::GameObject* drawing, engine::GameObject* sun);

}  // namespace Tovrin
