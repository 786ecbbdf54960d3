#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, as seen in the current frame. Positions are pixels with the origin at
// the bottom left and y up.
struct Touch {
    int fingerId = -1;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  // moved since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 0;  // 1 for a single tap, 2 for the second of two quick taps on one spot, ...
};

// Keyboard, mouse and touch state of the current frame.
//
// Everything that happens (the window's event pump, tests, the replay player) is injected and
// buffered; BeginFrame, the first thing of every frame, applies the buffer in order. A button or
// finger changes at most once per frame: when a second change arrives for something that already
// changed in this frame (a key pressed and released between two frames, a tap that began and
// ended), it and everything injected after it wait for the next frame. So every press is seen as
// down in one frame and up in a later one, and chords (Ctrl held while S goes down) keep their
// order.
class Input {
  public:
    Input() = delete;

    static bool GetKey(KeyCode key);
    // True only in the frame in which the key went down (or up).
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held / gone down this frame.
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame, UTF-8.
    static const std::string& inputString();
    // Control or Command held.
    static bool ControlHeld();

    // Buttons 0 left, 1 right, 2 middle; others are never pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin bottom left, y up, z 0.
    static Vector3 mousePosition();
    // Wheel movement this frame; y positive away from the user.
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    static void SetMousePresent(bool present);

    // Fingers in the order they touched. A lifted finger is listed once more with Ended (or
    // Canceled) and is gone from the next frame; a finger that did not move is Stationary.
    static int touchCount();
    // A finger of touches(); an index out of range gives a Canceled touch with fingerId -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);
    // Pixels per density-independent pixel (the web's CSS px, Android's dp): 1 on a desktop
    // screen, 2 or 3 on phones.
    static float screenDensity();
    static void SetScreenDensity(float density);

    // Buffered until the next BeginFrame. Positions are in the same frame as mousePosition.
    static void InjectKey(KeyCode key, bool down);
    static void InjectMouseButton(int button, bool down);
    static void InjectMousePosition(Vector2 position);
    static void InjectScroll(Vector2 delta);
    static void InjectText(std::string text);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);

    // Ends last frame's one-frame state (downs, ups, scroll, text, lifted fingers) and applies
    // what was injected since. `now` is the frame's time in seconds on the loop's unscaled
    // clock; quick repeated taps are counted by it.
    static void BeginFrame(float now);
    // Forgets all state and buffered input; screen size, density and mouse presence back to
    // defaults.
    static void Reset();
};

}  // namespace engine
