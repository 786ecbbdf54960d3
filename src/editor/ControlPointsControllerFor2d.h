#pragma once

#include "editor/ControlPointsController.h"

namespace Tovrin {

// The control-point controller of the floor-plan screen: one-finger taps and drags on a touch
// screen, a selected point with a delete button, a darkened outline, and nothing while the 3D
// camera is on. Everything else is the base controller's.
class ControlPointsControllerFor2d : public Corvane::Designer::ControlPointsController {
  public:
    // Taken off the red, green and blue of pathColor for the outline.
    float darkness = 80.0f;
    // The point last found under the finger or pointer.
    engine::Ref<Corvane::Designer::ControlPoint> cp;

    void Start() override;
    void Update() override;

  private:
    void FingerDown(const PointerHit& h);
    void FingerHeld(const PointerHit& h);
    void Tapped(const PointerHit& h);
};

}  // namespace Tovrin
