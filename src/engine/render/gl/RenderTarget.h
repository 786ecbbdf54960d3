#pragma once

#include <GLES3/gl3.h>

namespace engine::gl {

// One framebuffer with its attachments, (re)made only when its size or sample count changes:
// the shadow map's depth texture, the outline mask's colour texture, the offscreen picture's
// renderbuffers.
struct RenderTarget {
    GLuint fbo = 0;
    GLuint color = 0;  // texture or renderbuffer, by the set-up
    GLuint depth = 0;  // texture or renderbuffer, by the set-up
    int width = 0, height = 0;
    int samples = 0;  // of renderbuffer targets: what the GPU granted

    // A sampled depth texture with hardware compares and no colour.
    void DepthTexture(int size);
    // A linear, edge-clamped RGBA8 texture; no depth.
    void ColorTexture(int w, int h);
    // RGBA8 colour and, with `withDepth`, 24-bit depth renderbuffers of `requestedSamples`
    // samples (at most the GPU's). False when the framebuffer is incomplete.
    bool Renderbuffers(int w, int h, int requestedSamples, bool withDepth);
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo); }
    // Deletes the GL objects when `deleteObjects` (the context is still current), then forgets.
    void Release(bool deleteObjects);

  private:
    bool colorIsTexture_ = false, depthIsTexture_ = false;
};

}  // namespace engine::gl
