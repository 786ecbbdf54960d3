#pragma once

namespace engine::gl {

struct RenderPass;

// The pass's line renderers: one draw per material, all its lines in one world-space buffer.
void DrawLines(RenderPass& pass);
// The pass's text labels in the built-in font, in one draw.
void DrawLabels(RenderPass& pass);

}  // namespace engine::gl
