#pragma once

#include <array>
#include <optional>

#include "engine/camera/TouchCameraController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace Corvane::Designer {
class ViewManager;
}

namespace Tovrin {

class MyManager;
class UIButton;

// The editor's view buttons, one selected at a time: "Plan" (from above, where one finger or the
// left button draws), "3D" (turning around the house, roof on), "Walk" (through the house in
// first person) and "Presentation" (around the house, exterior walls and roof fading with
// distance). Each switch leaves the old view through the view manager and enters the new one.
class ViewPanel : public engine::Behaviour {
  public:
    enum class View { Plan, Orbit, Walk, Presentation };

    engine::Ref<Corvane::Designer::ViewManager> views;
    engine::Ref<engine::TouchCameraController> camera;
    engine::Ref<MyManager> manager;
    // Drawn in the 3D views only: from above it would hide the plan.
    engine::Ref<engine::Renderer> roof;
    // The ground the 3D views stand the house on, where the plan view shows its grid.
    engine::Ref<engine::GameObject> lawn;
    // What the 3D views frame as they open: the plan's building.
    engine::Ref<engine::GameObject> building;
    // Plan, 3D, Walk, Presentation.
    std::array<engine::Ref<UIButton>, 4> buttons;

    void Start() override;

    // Switches as a click on the view's button does.
    void Show(View v);
    View view() const { return current_; }

  private:
    void Apply(View v);
    void Leave(View v);
    void Enter(View v);
    void Paint();

    View current_ = View::Plan;
    // The plan view's own framing, which the 3D views leave for it.
    std::optional<engine::TouchCameraController::Framing> planFraming_;
};

// The view buttons in a column under the top bar's left end (where neither form of the menu
// reaches), with the view manager, the walker and its stick, and the sun's shadow fading between
// the top and the 3D views. `drawing` is the plan editor's own interface, hidden while walking.
ViewPanel* MakeViewPanel(engine::Transform* canvas, float topBarHeight,
                         engine::TouchCameraController* camera, MyManager* manager,
                         engine::Renderer* roof, engine::GameObject* drawing,
                         engine::GameObject* sun);

}  // namespace Tovrin
