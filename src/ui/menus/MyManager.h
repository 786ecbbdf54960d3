#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class LineRenderer;
namespace ui {
class Button;
}
}  // namespace engine

namespace Tovrin {

// The floor-plan scene's manager: the delete button of the selected control point, the grid
// shown in the 2D view only, and hiding every polyline while the exterior walls are shown.
class MyManager : public engine::Behaviour {
  public:
    static inline engine::Ref<MyManager> instance;
    static inline engine::Ref<MyManager> mm;  // kept for the scenes; not read

    // Removes the selected control point through `controller` (the touch drawing controller,
    // null when none was recorded) and clears the selection. Installed by the editor.
    static inline std::function<void(engine::Behaviour* controller)> removeSelectedControlPoint;

    bool is3dCamera = false;
    bool isEditMode = false;
    engine::Ref<engine::Behaviour> camerainput;
    engine::Ref<engine::GameObject> gride;
    engine::Ref<engine::ui::Button> deleteButton;
    // The controller whose point is selected.
    engine::Ref<engine::Behaviour> controlPointsControllerFor2d;
    // The renderers the last DisableAllTheLine switched off.
    std::vector<engine::Ref<engine::LineRenderer>> allLr;

    void Awake() override;
    void Start() override;

    void DeleteControlPoint();
    void CameraChange();
    void EditMode();
    void DisableAllTheLine();
    void EnableAllTheLine();
};

}  // namespace Tovrin
