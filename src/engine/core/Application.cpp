/*
 * Advances the static clock and runs one frame's phases against it. Step updates Time before
 * anything else, so input, behaviours and rendering in that frame read the same new time.
 * StepFrames and RunFor repeat Step, and Reset puts the shared state back to its starting values.
 */
#include "engine/core/Application.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

Event<> Application::onReset;

void Application::Step(float dt) {
    inFrame_ = true;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::timeAsDouble += Time::deltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::realtimeSinceStartup += dt;
    ++Time::frameCount;

    Input::BeginFrame(Time::realtimeSinceStartup);
    SceneManager::ProcessPendingLoads();
    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();
    Lifecycle::RunRoutines();
    Lifecycle::RunLateUpdates();
    if (renderHook) renderHook();
    Lifecycle::RunEndOfFrameRoutines();
    Lifecycle::RunDeferredDestroys();
    inFrame_ = false;
}

void Application::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Application::RunFor(float seconds, float dt) {
    // Counts scaled time: 1 second with dt 0.25 and timeScale 0.5 takes eight frames. The small
    // margin keeps rounding from adding one more.
    double end = Time::timeAsDouble + seconds - 1e-9;
    while (Time::timeAsDouble < end) Step(dt);
}

void Application::Reset() {
    SceneManager::Reset(false);
    Lifecycle::Reset();
    Input::Reset();
    Time::time = Time::deltaTime = Time::unscaledDeltaTime = Time::realtimeSinceStartup = 0.0f;
    Time::timeAsDouble = 0.0;
    Time::timeScale = 1.0f;
    Time::frameCount = 0;
    quitRequested_ = false;
    inFrame_ = false;
    // Comes last, so handlers see the cleared state.
    onReset.Invoke();
}

}  // namespace engine
