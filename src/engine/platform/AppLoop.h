#pragma once

#include <functional>

namespace engine {

class Window;

struct AppLoopOptions {
    // 0: frames advance the clock by the real time they took; otherwise by exactly this much,
    // so that a scripted run plays the same on a fast and a slow machine.
    float fixedDeltaTime = 0.0f;
    // The window's keyboard, mouse and touches reach Input. Off while a script drives the app;
    // closing and resizing the window still work.
    bool userInput = true;
    // Before each frame, with the frame's time step (a script injects its input here).
    std::function<void(float dt)> beforeFrame;
    // After the frame is drawn and before it is shown (screenshots).
    std::function<void()> afterDraw;
    // After the frame is shown, with the seconds it took from the start of its event handling to
    // the end of its swap; the loop's pauses between frames are not in it.
    std::function<void(double seconds)> frameShown;
    // Asked after each frame; false ends the loop.
    std::function<bool()> keepRunning;
    // The window's close button (byUser) or the system's end signal (not byUser: nobody is there
    // to answer) asks the app to close; it quits with Application::Quit() when it is ready.
    // Unset: the loop ends at once.
    std::function<void(bool byUser)> closeRequested;
};

// The app's main loop: window events into Input, Application::Step, then the frame is drawn (the
// main camera's view of the scene, then the interface over it) and shown. Runs until a close
// request ends it, Application::Quit() is called or keepRunning says so. The interface drawer is
// started and stopped with the loop.
class AppLoop {
  public:
    static void Run(Window& window, const AppLoopOptions& options = {});
#if defined(__EMSCRIPTEN__)
    // The same loop in the browser, which must get control back after each frame: returns at
    // once, and the browser runs one frame each time it shows one. The window must outlive the
    // loop.
    static void Start(Window& window, const AppLoopOptions& options = {});
#endif
};

}  // namespace engine
