#pragma once

#include <GLES3/gl3.h>

namespace engine::gl {

struct RenderPass;

// Each outline of the pass: its renderers drawn into a mask, then a ring around the mask blended
// into `target` within the screen rectangle of the object.
void DrawOutlines(RenderPass& pass, GLint target);

}  // namespace engine::gl
