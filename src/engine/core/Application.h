#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace engine {

// The frame loop. One frame, in this order:
//   1. platform events are turned into Input state (Input::BeginFrame);
//   2. scenes asked for with SceneManager::LoadScene are loaded;
//   3. Start of every behaviour that is active and enabled and has not started yet;
//   4. Update of every started, active and enabled behaviour, in creation order;
//   5. timers and routines whose wait is over (Invoke, WaitForSeconds, NextFrame, WaitUntil);
//   6. LateUpdate, in the same order as Update;
//   7. render (the hook set by the platform, if any);
//   8. routines waiting for the end of the frame;
//   9. deferred destroys (Destroy), which run OnDisable and OnDestroy.
// Awake and OnEnable run when a component is added to an active object, or when its object
// becomes active; Instantiate and scene loads wake a whole new tree only after it is built.
// Objects created during a frame are started on the next one. The tree may change while the
// loop walks it: walks use a snapshot and skip what was destroyed meanwhile, and a destroy
// requested during the frame is carried out only at its end.
class Application {
  public:
    // Runs one frame of `dt` seconds.
    static void Step(float dt);
    // Runs `frames` frames of `dt` seconds each.
    static void StepFrames(int frames, float dt);
    // Runs frames of `dt` until `seconds` have passed.
    static void RunFor(float seconds, float dt = 1.0f / 60.0f);

    // Drops every scene, object, routine, subscription-less state and input, the scenes of the
    // build too, and resets the clock: a fresh application for the next test. A build kept
    // across resets gave a later test the scenes an earlier one registered under its names.
    static void Reset();

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static bool isInFrame() { return inFrame_; }

    // Set by the platform: draws the frame.
    static inline std::function<void()> renderHook;
    // Runs after Reset, for singletons that hold state outside the scene tree.
    static Event<> onReset;

  private:
    static inline bool quitRequested_ = false;
    static inline bool inFrame_ = false;
};

}  // namespace engine
