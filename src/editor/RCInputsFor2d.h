#pragma once

#include "editor/RCInputs.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace Tovrin {

// Tracks one finger on a touch screen for the touch drawing controller: finger down (one
// frame), finger held, tap released (one frame) and the finger's screen position. Fingers are
// read from the frame's touches in this component's per-frame step, so it must be created
// before the controllers that read it; the one-frame flags are cleared late in the frame. The
// left mouse button counts as one more finger, index -1, as touch packages simulate it, so that
// a mouse selects, drags and adds points the way a fingertip does.
class RCInputsFor2d : public Corvane::Designer::RCInputs {
  public:
    // No finger; never a real finger index.
    static constexpr int None = -3;

    static inline engine::Ref<RCInputsFor2d> instance;
    static inline int id = None;
    // A finger that went down over the interface; ignored until it is lifted.
    static inline int byPass = None;
    static inline engine::Vector2 pos{0.0f};
    static inline bool touchDown = false;
    static inline bool touchDrag = false;
    static inline bool touchUp = false;
    // The next lift of the tracked finger is not a tap.
    static inline bool tempAvoid = false;

    static constexpr int MouseFinger = -1;

    // Exactly one finger on the screen (the held left button counts as one); with more, the tracked
    // finger's lift stops being a tap.
    static bool TouchIsOn();
    static engine::Vector2 TouchPosition() { return pos; }
    // Back to no finger and no flags (between tests and scenes).
    static void ResetState();

    void TouchBegin(const engine::Touch& finger);
    void TouchUp(const engine::Touch& finger);
    void InputTouch_OnFingerUpdate(const engine::Touch& finger);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace Tovrin
