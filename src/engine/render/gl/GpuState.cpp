/*
 * Keeps one process-wide record of the renderer's GL objects and ties it to whichever context is
 * current. Ready is the way in: it checks for a context, drops the record if the context has
 * changed, builds the programs once and hands out the state only if they work.
 */
#include "engine/render/gl/GpuState.h"

#include <EGL/egl.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

#include "engine/core/Debug.h"

namespace engine::gl {

void GpuState::Forget(bool deleteObjects) {
    if (deleteObjects) {
        programs.Release();
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (fontTexture) glDeleteTextures(1, &fontTexture);
    }
    for (RenderTarget* t : {&shadowMap, &outlineMask, &offscreen, &resolved})
        t->Release(deleteObjects);
    meshes.Release(deleteObjects);
    textures.Release(deleteObjects);
    stream.Release(deleteObjects);
    batches.Release(deleteObjects);
    // The fresh state also clears `tried` and the signatures, so the next Ready builds the
    // programs again.
    const void* keep = context;
    *this = GpuState{};
    context = keep;
}

RenderStats& Stats() {
    static RenderStats stats;
    return stats;
}

bool GlCurrent() {
#if defined(__EMSCRIPTEN__)
    // Without a current WebGL context a GL call fails in the page's script, not with a null.
    if (!emscripten_webgl_get_current_context()) return false;
#endif
    return glGetString(GL_VERSION) != nullptr;
}

GpuState& Gpu() {
    static GpuState s;
    return s;
}

const void* CurrentContextId() {
    static const int kForeign = 0;
    const void* ctx = eglGetCurrentContext();
    return ctx ? ctx : &kForeign;
}

GpuState* Ready() {
    if (!GlCurrent()) return nullptr;
    GpuState& g = Gpu();
    const void* ctx = CurrentContextId();
    if (g.context != ctx) {
        // The old names belong to another context: deleting them here could hit objects of the new
        // one that bear the same numbers.
        g.Forget(false);
        g.context = ctx;
    }
    if (!g.tried) {
        // Set before the build, so that a failed one is not repeated on every call.
        g.tried = true;
        if (!g.programs.Build()) Debug::LogError("The scene renderer's shaders are not usable.");
        glGenVertexArrays(1, &g.emptyVao);
    }
    return g.programs.ok ? &g : nullptr;
}

}  // namespace engine::gl
