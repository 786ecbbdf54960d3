/*
 * Creates and resizes the GL objects behind a framebuffer in three set-ups: a depth texture for
 * compares, a colour texture, or renderbuffers with optional multisampling. The object names are
 * made once and given new storage when the size changes, which discards the old contents. The two
 * texture set-ups return early when the size already fits, without binding anything, so callers
 * use Bind before drawing.
 */
#include "engine/render/gl/RenderTarget.h"

#include <algorithm>

namespace engine::gl {

namespace {
// Applies to the texture bound at the time. The default minifying filter expects mipmaps, and with
// level 0 alone the texture would be incomplete.
void ClampedLinear() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

void RenderTarget::DepthTexture(int size) {
    if (fbo && width == size && height == size) return;
    if (!depth) glGenTextures(1, &depth);
    depthIsTexture_ = true;
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    ClampedLinear();
    // A shadow sampler then returns the result of the test, reference <= stored depth, instead of
    // the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!fbo) glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    // There is no colour attachment to draw to or read from. The framebuffer object remembers this
    // setting.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    width = height = size;
}

void RenderTarget::ColorTexture(int w, int h) {
    if (fbo && width == w && height == h) return;
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &color);
    }
    colorIsTexture_ = true;
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ClampedLinear();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    width = w;
    height = h;
}

// Makes new storage on each call; EnsureOffscreen does the check for an unchanged size. A target
// must keep the `withDepth` of its first call, because the depth renderbuffer is generated only
// together with the framebuffer.
bool RenderTarget::Renderbuffers(int w, int h, int requestedSamples, bool withDepth) {
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        if (withDepth) glGenRenderbuffers(1, &depth);
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // One sample or fewer means no multisampling: a request of 1 gives 0, and a request of 8 on a
    // GPU with a maximum of 4 gives 4.
    samples = std::min(requestedSamples > 1 ? requestedSamples : 0, static_cast<int>(maxSamples));
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    if (withDepth) {
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (withDepth)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A zero size marks an incomplete target, so a later size check does not take it for a
    // finished one.
    width = ok ? w : 0;
    height = ok ? h : 0;
    return ok;
}

// Once the context is gone its object names mean nothing, and in a new context the same numbers
// may belong to other objects; then they are only forgotten.
void RenderTarget::Release(bool deleteObjects) {
    if (deleteObjects) {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        for (auto [id, isTexture] : {std::pair{color, colorIsTexture_}, {depth, depthIsTexture_}}) {
            if (!id) continue;
            if (isTexture)
                glDeleteTextures(1, &id);
            else
                glDeleteRenderbuffers(1, &id);
        }
    }
    *this = RenderTarget{};
}

}  // namespace engine::gl
