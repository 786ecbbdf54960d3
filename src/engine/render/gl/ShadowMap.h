#pragma once

#include <vector>

#include "engine/render/gl/DrawItem.h"

namespace engine::gl {

struct RenderPass;

// Fits the light's view around the receivers, finds the casters and draws their depths into
// the pass's shadow map (kept from the last frame when light and casters are the same); sets
// `pass.shadow`. Does nothing without a shadow-casting light, receivers or casters.
void BuildShadowMap(RenderPass& pass, const std::vector<DrawItem*>& visible,
                    const std::vector<DrawItem*>& drawables);

}  // namespace engine::gl
