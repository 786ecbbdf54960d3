#pragma once

namespace engine {

// Frame timing, driven by the frame loop (or by Application::Step in tests).
struct Time {
    static inline float time = 0.0f;
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline float timeScale = 1.0f;
    static inline int frameCount = 0;
    // The same clock in double precision, so that timers summed over many frames stay exact.
    static inline double timeAsDouble = 0.0;
};

}  // namespace engine
