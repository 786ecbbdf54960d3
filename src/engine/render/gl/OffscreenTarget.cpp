/*
 * Renders a camera into a framebuffer of its own and hands the pixels back as a texture.
 * RenderCameraToTexture makes sure a context is there, sizes the two targets kept in GpuState,
 * renders into the possibly multisampled one, blits that into the single-sample one and reads it,
 * since glReadPixels cannot read a multisampled framebuffer. The caller's framebuffer and viewport
 * are put back at the end.
 */
#include "engine/render/gl/OffscreenTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Backend.h"
#include "engine/render/gl/GpuState.h"
#include "engine/render/gl/HeadlessContext.h"

namespace engine::gl {

bool EnsureOffscreen(GpuState& g, int w, int h) {
    const int samples = std::max(SceneRenderer::offscreenSamples, 0);
    if (g.offscreen.fbo && g.offscreen.width == w && g.offscreen.height == h &&
        g.offscreenRequested == samples)
        return true;
    // Remembers the count asked for, not the one granted: Renderbuffers caps it at the GPU's
    // maximum, so a comparison with the granted count could rebuild both targets on every call.
    g.offscreenRequested = samples;
    const bool ok = g.offscreen.Renderbuffers(w, h, samples, true);
    const bool resolveOk = g.resolved.Renderbuffers(w, h, 0, false);
    // Zeroed sizes make the early return above fail next time, so both targets are tried again.
    if (!resolveOk) g.offscreen.width = g.offscreen.height = 0;
    return ok && resolveOk;
}

std::shared_ptr<Texture2D> ReadFramebuffer(int width, int height) {
    auto tex = std::make_shared<Texture2D>(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, tex->data());
    return tex;
}

std::shared_ptr<Texture2D> RenderCameraToTexture(Camera& cam, int width, int height,
                                                 const GameObject* onlyUnder) {
    if (width <= 0 || height <= 0) return nullptr;
    if (!GlCurrent() && !HeadlessContext::Ensure()) return nullptr;
    GpuState* g = Ready();
    if (!g) return nullptr;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        Debug::LogError("RenderToTexture: " + std::to_string(width) + "x" + std::to_string(height) +
                        " is larger than the GPU allows (" + std::to_string(maxSize) + ")");
        return nullptr;
    }
    // Saved before EnsureOffscreen, which already changes the framebuffer binding.
    GLint savedFbo = 0;
    GLint savedViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFbo);
    glGetIntegerv(GL_VIEWPORT, savedViewport);
    std::shared_ptr<Texture2D> out;
    if (EnsureOffscreen(*g, width, height)) {
        g->offscreen.Bind();
        SceneRenderer::Render(cam, width, height, onlyUnder);
        // GLES 3 resolves samples only between equal formats and identical rectangles; both
        // targets are RGBA8 of this size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g->offscreen.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g->resolved.fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        g->resolved.Bind();
        out = ReadFramebuffer(width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFbo));
    glViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
    return out;
}

}  // namespace engine::gl
