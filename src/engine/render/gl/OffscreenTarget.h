#pragma once

#include <memory>

namespace engine {
class Texture2D;
}

namespace engine::gl {

struct GpuState;

// The framebuffer for offscreen pictures: multisampled as SceneRenderer::offscreenSamples asks,
// resolved into a plain one to read. False when the GPU cannot make it at this size.
bool EnsureOffscreen(GpuState& g, int width, int height);
// The bound framebuffer's pixels, bottom row first.
std::shared_ptr<Texture2D> ReadFramebuffer(int width, int height);

}  // namespace engine::gl
