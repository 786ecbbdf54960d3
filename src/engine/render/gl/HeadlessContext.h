#pragma once

#include <string>

namespace engine::gl {

// An OpenGL ES 3 context with no window (EGL, Mesa's surfaceless platform), for rendering in
// tests, on the command line and for thumbnails when no window exists.
class HeadlessContext {
  public:
    // Makes the headless context current, creating it on first use. False (with the reason in
    // lastError) when EGL or an ES 3 context is not available; the attempt is not repeated.
    static bool Ensure();
    static const std::string& lastError();
    // Destroys the headless context (at exit).
    static void Shutdown();
};

}  // namespace engine::gl
