#include "engine/platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

void SetContextAttributes(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

bool SoftwareRenderer() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = r ? r : "";
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// Whether the machine shows a GPU device (Mesa's DRI nodes or NVIDIA's); only Linux can tell.
bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

}  // namespace

Window::~Window() {
    Close();
}

Window::OpenResult Window::Open(const Options& options, std::string& error) {
    if (window_) return OpenResult::Opened;
    densityOverride_ = options.pixelDensity;
    // EGL on X11 too, so that the renderer's EGL checks see this context as current.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a desktop session SDL falls back to drivers that draw where nobody can see.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return OpenResult::NoDisplay;
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return OpenResult::NoDisplay;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Without a GPU the rasteriser is surely a software one, which is refused multisampling
    // below: asking for none at once spares a window and context made only to be thrown away.
    // Should a GPU answer after all, it still gets its multisampled window.
    const bool guessSoftware = options.samples > 1 && !HasGpuDevice();
    std::vector<int> attempts = {options.samples, 0};
    if (guessSoftware) attempts = {0, options.samples, 0};
    for (size_t i = 0; i < attempts.size(); ++i) {
        const int samples = attempts[i];
        SetContextAttributes(samples);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            // A software rasteriser shades every sample: a few times slower for smoother edges.
            const bool software = SoftwareRenderer();
            const bool keep = samples > 0 ? !software : software || !guessSoftware || i > 0;
            if (keep) break;
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
        } else {
            error = SDL_GetError();
        }
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return OpenResult::NoContext;
    }
    SDL_ShowWindow(window_);
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    RefreshSize();
    return OpenResult::Opened;
}

void Window::Close() {
    if (!window_) return;
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr;
    window_ = nullptr;
}

void Window::RequestClose() const {
    if (!window_) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&e);
}

float Window::pixelScale() const {
    return width_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width_) : 1.0f;
}

float Window::dpiScale() const {
    float ddpi = 0.0f;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    float fromDpi =
        SDL_GetDisplayDPI(std::max(display, 0), &ddpi, nullptr, nullptr) == 0 ? ddpi / 96.0f : 1.0f;
    // Desktop displays often report odd densities; the window's own scale is the sure part.
    return std::clamp(std::max(pixelScale(), fromDpi), 1.0f, 3.0f);
}

void Window::RefreshSize() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

void Window::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

std::shared_ptr<Texture2D> Window::ReadPixels() const {
    if (!window_ || drawableWidth_ <= 0 || drawableHeight_ <= 0) return nullptr;
    auto picture = std::make_shared<Texture2D>(drawableWidth_, drawableHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, picture->data());
    // The window has no use for transparency; a PNG of it should not have any.
    std::uint8_t* p = picture->data();
    for (size_t i = 3; i < picture->pixels().size(); i += 4) p[i] = 255;
    return picture;
}

}  // namespace engine
