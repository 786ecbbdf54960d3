/*
 * Creates and holds one EGL context that draws without a window or surface, in a static state
 * shared by the three public methods. Ensure runs Create once, remembers the outcome and later
 * only makes the context current again. Create goes step by step from display to context, leaving
 * a reason in the error text when a step fails. Shutdown undoes this and resets the state, after
 * which Ensure would start afresh.
 */
#include "engine/render/gl/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace engine::gl {

namespace {
struct State {
    bool tried = false;
    bool ok = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::string error;
};

State& S() {
    static State s;
    return s;
}

std::string Hex(EGLint v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(v));
    return buf;
}

// Matches whole names in a space-separated list: a hit counts only between list ends or spaces, so
// "EGL_KHR_surfaceless" is not found inside "EGL_KHR_surfaceless_context". A null list holds
// nothing.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay OpenDisplay() {
    // Asked without a display, EGL reports its client extensions, or null where it has none to
    // offer; HasExtension then says no and the default display is used.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
            if (d != EGL_NO_DISPLAY) return d;
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

bool Create(State& s) {
#if defined(__EMSCRIPTEN__)
    // WebGL contexts belong to a page's canvas; there is no drawing without one.
    s.error = "the browser build draws only into its page";
    return false;
#endif
    s.display = OpenDisplay();
    if (s.display == EGL_NO_DISPLAY) {
        s.error = "no EGL display (neither the surfaceless platform nor a default display)";
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(s.display, &major, &minor)) {
        s.error = "eglInitialize failed (EGL error " + Hex(eglGetError()) + ")";
        // Forgotten so that Shutdown does not terminate a display that was never initialised. The
        // failures further down keep the display, and Shutdown terminates it.
        s.display = EGL_NO_DISPLAY;
        return false;
    }
    // The context is made current with EGL_NO_SURFACE for both drawing and reading, which needs
    // this extension.
    if (!HasExtension(eglQueryString(s.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        s.error = "the EGL display cannot make a context current without a surface";
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        s.error = "EGL has no OpenGL ES";
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    0,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(s.display, configAttribs, &config, 1, &count) || count < 1)
        config = nullptr;  // configless contexts still work on Mesa
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                     EGL_NONE};
    s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttribs);
    if (s.context == EGL_NO_CONTEXT) {
        s.error = "no OpenGL ES 3.0 context (EGL error " + Hex(eglGetError()) + ")";
        return false;
    }
    if (!eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context)) {
        s.error = "eglMakeCurrent without a surface failed";
        eglDestroyContext(s.display, s.context);
        s.context = EGL_NO_CONTEXT;
        return false;
    }
    return true;
}
}  // namespace

bool HeadlessContext::Ensure() {
    State& s = S();
    if (!s.tried) {
        // Marked before Create, so a failure is final until Shutdown resets the state.
        s.tried = true;
        s.ok = Create(s);
        return s.ok;
    }
    if (!s.ok) return false;
    // Other code may have made its own context current since the last call, so ours is bound again
    // when it is not the current one.
    if (eglGetCurrentContext() != s.context)
        return eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context) == EGL_TRUE;
    return true;
}

const std::string& HeadlessContext::lastError() {
    return S().error;
}

void HeadlessContext::Shutdown() {
    State& s = S();
    if (s.context != EGL_NO_CONTEXT) {
        // EGL puts off destroying a context while it is current, so it is unbound first.
        if (eglGetCurrentContext() == s.context)
            eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(s.display, s.context);
    }
    if (s.display != EGL_NO_DISPLAY) eglTerminate(s.display);
    s = State{};
}

}  // namespace engine::gl
