#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Texture2D;

// The app's window with an OpenGL ES 3 context (SDL2 over EGL, the same GL the headless renderer
// uses). High-DPI aware: pointer coordinates come in window points, drawing happens in drawable
// pixels, and pixelScale() converts.
class Window {
  public:
    struct Options {
        std::string title = "Vexlo";
        int width = 1280;
        int height = 800;
        bool resizable = true;
        // Multisampled edges; the window falls back to none when the driver refuses.
        int samples = 4;
        // Pixels per density-independent pixel that the interface sizes itself by; 0: the
        // window's own pixel scale (a phone's or a browser's device pixel ratio).
        float pixelDensity = 0.0f;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    enum class OpenResult { Opened, NoDisplay, NoContext };
    // Opens the window and makes its context current; otherwise says why, with the system's
    // words in `detail`.
    OpenResult Open(const Options& options, std::string& detail);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Size in window points (pointer coordinates) and in drawable pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Drawable pixels per window point (2 on a retina screen).
    float pixelScale() const;
    // The screen's density relative to a 96 dpi desktop, at least pixelScale(); sizes fonts.
    float dpiScale() const;
    // Pixels per density-independent pixel: the one asked for, else pixelScale().
    float density() const { return densityOverride_ > 0.0f ? densityOverride_ : pixelScale(); }
    // Reads the sizes again (after a resize).
    void RefreshSize();

    // Whether a swap waits for the display; without it the loop paces itself.
    bool vsync() const { return vsync_; }
    void SwapBuffers();
    // The back buffer as drawn so far, row 0 at the bottom; call before SwapBuffers.
    std::shared_ptr<Texture2D> ReadPixels() const;

    // Sends the window the close request its close button would (the loop gets it next frame).
    void RequestClose() const;

    SDL_Window* handle() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool vsync_ = false;
    float densityOverride_ = 0.0f;
};

}  // namespace engine
