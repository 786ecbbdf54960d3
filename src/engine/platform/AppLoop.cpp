#include "engine/platform/AppLoop.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/EndSignal.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/imgui/UiDrawer.h"

namespace engine {

namespace {

constexpr float kFirstFrame = 1.0f / 60.0f;
// A stall (a dragged window, a breakpoint) must not throw the animations far ahead.
constexpr float kLongestFrame = 0.25f;

KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

KeyCode FromSdlKey(SDL_Keycode k, SDL_Scancode sc) {
    if (k >= SDLK_a && k <= SDLK_z) return Offset(KeyCode::A, k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return Offset(KeyCode::Alpha0, k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Offset(KeyCode::F1, k - SDLK_F1);
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the device's back button
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return KeyCode::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return KeyCode::Minus;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        default:
            break;
    }
    // Layouts without Latin letters still have the keys where the shortcuts expect them.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return Offset(KeyCode::A, sc - SDL_SCANCODE_A);
    return KeyCode::None;
}

int FromSdlButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Turns window events into Input. Remembers what is held so that nothing stays pressed when the
// window loses the keyboard or the pointer in the middle of a press.
class EventPump {
  public:
    explicit EventPump(Window& w) : window_(w) { ScreenSizeChanged(); }

    enum class Close { None, ByUser, BySystem };

    // Whether the window or the system asked the app to close. The close button brings both a
    // window close and a quit event: one request.
    Close Pump(bool userInput) {
        SDL_Event e;
        bool asked = false;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) asked = true;
            if (e.type == SDL_WINDOWEVENT) WindowEvent(e.window, asked);
            if (userInput) UserEvent(e);
        }
        UpdateTextInput();
        if (EndSignal::Take()) return Close::BySystem;
        return asked ? Close::ByUser : Close::None;
    }

  private:
    void ScreenSizeChanged() {
        window_.RefreshSize();
        Input::SetScreenSize(window_.drawableWidth(), window_.drawableHeight());
        // A browser window dragged to another screen changes its device pixel ratio.
        Input::SetScreenDensity(window_.density());
    }

    void WindowEvent(const SDL_WindowEvent& w, bool& asked) {
        switch (w.event) {
            case SDL_WINDOWEVENT_CLOSE:
                asked = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                ScreenSizeChanged();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                ReleaseAll();
                break;
            default:
                break;
        }
    }

    // Window points (y down) to Input's pixels (y up).
    Vector2 ToScreen(float x, float y) const {
        float s = window_.pixelScale();
        return {x * s, static_cast<float>(window_.drawableHeight()) - y * s};
    }

    void UserEvent(const SDL_Event& e) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                KeyCode k = FromSdlKey(e.key.keysym.sym, e.key.keysym.scancode);
                if (k == KeyCode::None) break;
                bool down = e.type == SDL_KEYDOWN;
                if (down)
                    keys_.insert(k);
                else
                    keys_.erase(k);
                Input::InjectKey(k, down);
                break;
            }
            case SDL_TEXTINPUT:
                Input::InjectText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                // Touches arrive as touches; SDL's mouse copies of them would press twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::InjectMousePosition(
                    ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = FromSdlButton(e.button.button);
                if (b < 0) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down)
                    buttons_.insert(b);
                else
                    buttons_.erase(b);
                Input::InjectMousePosition(
                    ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                Input::InjectMouseButton(b, down);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::InjectScroll(Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                Finger(e.tfinger, e.type);
                break;
            default:
                break;
        }
    }

    void Finger(const SDL_TouchFingerEvent& f, Uint32 type) {
        auto key = std::make_pair(f.touchId, f.fingerId);
        Vector2 p(f.x * static_cast<float>(window_.drawableWidth()),
                  (1.0f - f.y) * static_cast<float>(window_.drawableHeight()));
        auto it = fingers_.find(key);
        if (type == SDL_FINGERDOWN) {
            if (it != fingers_.end()) return;
            // Fingers are numbered from 0 up, reusing the numbers of lifted fingers.
            int id = 0;
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [id](const auto& kv) { return kv.second == id; }))
                ++id;
            fingers_[key] = id;
            Input::InjectTouch(id, TouchPhase::Began, p);
            return;
        }
        if (it == fingers_.end()) return;
        if (type == SDL_FINGERMOTION) {
            Input::InjectTouch(it->second, TouchPhase::Moved, p);
            return;
        }
        Input::InjectTouch(it->second, TouchPhase::Ended, p);
        fingers_.erase(it);
    }

    void ReleaseAll() {
        for (KeyCode k : keys_) Input::InjectKey(k, false);
        for (int b : buttons_) Input::InjectMouseButton(b, false);
        for (const auto& [key, id] : fingers_) Input::InjectTouch(id, TouchPhase::Canceled, {});
        keys_.clear();
        buttons_.clear();
        fingers_.clear();
    }

    // The on-screen keyboard (and desktop text events) only while a text field is being edited.
    void UpdateTextInput() {
        bool editing = false;
        if (ui::EventSystem* es = ui::EventSystem::current)
            if (GameObject* go = es->currentSelectedGameObject())
                if (auto* field = go->GetComponent<ui::InputField>())
                    editing = field->isFocused() && !field->readOnly;
        if (editing != static_cast<bool>(SDL_IsTextInputActive())) {
            if (editing)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
    }

    Window& window_;
    std::set<KeyCode> keys_;
    std::set<int> buttons_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

void DrawFrame(const Window& window) {
    const int w = window.drawableWidth(), h = window.drawableHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glClearColor(0.93f, 0.94f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (Camera* cam = Camera::main()) SceneRenderer::Render(*cam, w, h);
    ui::UiDrawer::Draw(w, h);
}

// The loop's state between frames, so that one frame can also be run at a time by a host that
// owns the loop (the browser).
class Loop {
  public:
    // `paced`: something outside waits between frames, so the loop does not pause by itself.
    Loop(Window& window, const AppLoopOptions& options, bool paced)
        : window_(window),
          options_(options),
          started_(Begin(window)),
          pump_(window),
          paced_(paced) {
        previousHook_ = Application::renderHook;
        Application::renderHook = [&window] { DrawFrame(window); };
        EndSignal::Catch();
        frequency_ = SDL_GetPerformanceFrequency();
        last_ = SDL_GetPerformanceCounter();
        dt_ = options.fixedDeltaTime > 0.0f ? options.fixedDeltaTime : kFirstFrame;
    }

    ~Loop() {
        EndSignal::Release();
        Application::renderHook = previousHook_;
        ui::UiDrawer::Shutdown();
        SceneRenderer::ReleaseGpuResources();
    }

    // False once the loop is over.
    bool Frame() {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (const auto close = pump_.Pump(options_.userInput); close != EventPump::Close::None) {
            if (!options_.closeRequested) return false;
            options_.closeRequested(close == EventPump::Close::ByUser);
        }
        if (options_.beforeFrame) options_.beforeFrame(dt_);
        Application::Step(dt_);
        if (options_.afterDraw) options_.afterDraw();
        window_.SwapBuffers();
        Uint64 now = SDL_GetPerformanceCounter();
        if (options_.frameShown) options_.frameShown(Seconds(frameStart, now));
        if (Application::quitRequested()) return false;
        if (options_.keepRunning && !options_.keepRunning()) return false;

        float took = static_cast<float>(Seconds(last_, now));
        if (options_.fixedDeltaTime <= 0.0f && !paced_ && !window_.vsync() && took < kFirstFrame) {
            // No display pacing: do not spin a core drawing frames nobody sees.
            SDL_Delay(static_cast<Uint32>((kFirstFrame - took) * 1000.0f));
            now = SDL_GetPerformanceCounter();
            took = static_cast<float>(Seconds(last_, now));
        }
        last_ = now;
        dt_ = options_.fixedDeltaTime > 0.0f ? options_.fixedDeltaTime
                                             : std::clamp(took, 1e-4f, kLongestFrame);
        return true;
    }

  private:
    // Before the event pump, which reads the screen size into Input.
    static bool Begin(Window& window) {
        Input::SetMousePresent(true);
        // The text of a denser interface is drawn from as sharp a font.
        ui::UiDrawer::Init(std::max(window.dpiScale(), window.density()));
        return true;
    }

    double Seconds(Uint64 from, Uint64 to) const {
        return static_cast<double>(to - from) / static_cast<double>(frequency_);
    }

    Window& window_;
    AppLoopOptions options_;
    [[maybe_unused]] bool started_;
    EventPump pump_;
    bool paced_;
    std::function<void()> previousHook_;
    Uint64 frequency_ = 1;
    Uint64 last_ = 0;
    float dt_ = kFirstFrame;
};

}  // namespace

void AppLoop::Run(Window& window, const AppLoopOptions& options) {
    if (!window.isOpen()) return;
    Loop loop(window, options, false);
    while (loop.Frame()) {
    }
}

#if defined(__EMSCRIPTEN__)
void AppLoop::Start(Window& window, const AppLoopOptions& options) {
    if (!window.isOpen()) return;
    // The browser draws a frame each time it shows one; the loop's state lives on the heap
    // between its calls.
    auto* loop = new Loop(window, options, true);
    emscripten_set_main_loop_arg(
        [](void* state) {
            auto* self = static_cast<Loop*>(state);
            if (self->Frame()) return;
            emscripten_cancel_main_loop();
            delete self;
        },
        loop, 0, 0);
}
#endif

}  // namespace engine
