#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {
class TouchCameraController;
}

namespace Tovrin {

// Sits on the viewer's top bar. Wires its buttons and the keys (Space switches the view, F
// resets the camera, wherever the pointer is) to the camera and shows which view is on. Lays the
// bar out as one row where it fits, else the buttons go under the title; the hint is broken
// before its last part where the screen is too narrow for one line.
class ViewerControls : public engine::Behaviour {
  public:
    engine::Ref<engine::TouchCameraController> camera;
    engine::Ref<engine::ui::Button> topView, view3d, reset;
    engine::Ref<engine::ui::Text> hint;
    // The bar's two arrangements, and what they arrange.
    engine::Ref<engine::ui::HorizontalLayoutGroup> row;
    engine::Ref<engine::ui::VerticalLayoutGroup> stacked;
    engine::Ref<engine::GameObject> heading, spacer, buttons;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void ShowView(bool top);
    void FitHint();
    void ArrangeBar();

    bool top_ = false;
};

}  // namespace Tovrin
