#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "ui/projects/BaseFloatingPopup.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Corvane::Designer {

class ControlPoint;
class ControlPointsController;

// The small panel the point controllers open with the secondary button, over a point or at a
// spot inside an item. Over a point its trash button deletes the point; inside an item it is
// titled with the item's name and its trash button deletes the item once the user confirms.
// While it exists it answers the controllers' popup hooks.
class ControlPointInfoPopup : public BaseFloatingPopup {
  public:
    static inline engine::Ref<ControlPointInfoPopup> Instance;

    engine::Ref<engine::ui::Button> trashBtn;
    // Optional; shows what the popup is about. Its text at creation titles a point.
    engine::Ref<engine::ui::Text> titleTxt;
    engine::Ref<ControlPoint> currentControlPoint;
    engine::Ref<ControlPointsController> currentCPC;

    void Show(ControlPointsController* cpc, const engine::Vector3& mouseWorld, bool showButtons);
    void Show(ControlPoint* cp, bool showButtons);
    using BaseStaticPopup::Show;
    void Hide() override;
    // The trash button: removes the shown point through its own controller, or asks to delete
    // the shown item as its menu entry does; then hides.
    void DeleteCurrentPoint();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowButtons(bool showButtons);
    void SetTitle(const std::string& title);
    // Bounds of the point's marker alone: its label child lies along the wall and would pull the
    // panel off the point. Taken every frame, so the panel follows a dragged point.
    void TakePointBounds();

    std::string pointTitle_;
};

}  // namespace Corvane::Designer
