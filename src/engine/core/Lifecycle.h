#pragma once

#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Engine-internal bookkeeping of the frame loop: which behaviours exist, which still wait for
// Awake or Start, the running routines and the deferred destroys.
class Lifecycle {
  public:
    static void Register(Behaviour* b);
    // Awake (once) and OnEnable for the behaviour if its object is active and it is enabled.
    static void Wake(Behaviour* b);
    static void Disable(Behaviour* b);
    // Called after an object's active-in-hierarchy state may have changed.
    static void OnActivationChanged(GameObject* go, bool wasActive);

    // While a tree is built by Instantiate or a scene load, Awake waits until it is complete.
    static void BeginDeferAwake();
    static void EndDeferAwake();

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunRoutines();
    static void RunEndOfFrameRoutines();
    static void RunDeferredDestroys();

    static void QueueDestroy(Object* obj, float delay);
    static int AddRoutine(Behaviour* owner, Coroutine routine);
    static void AddTimer(Behaviour* owner, std::function<void()> fn, float delay);
    static void StopRoutine(Behaviour* owner, int id);
    static void StopRoutines(Behaviour* owner, bool timersToo);
    static void CancelTimers(Behaviour* owner);

    static void Reset();

  private:
    // Wake for a live behaviour that `ref` already holds, without taking another reference.
    static void WakeHeld(const Ref<Behaviour>& ref);
};

}  // namespace engine
