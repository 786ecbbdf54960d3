#pragma once

#include <array>
#include <vector>

#include "engine/geometry/Bounds.h"
#include "engine/math/Math.h"
#include "engine/render/gl/DrawItem.h"

namespace engine::gl {

struct RenderPass;

// Planes of the view volume (a x + b y + c z + d >= 0 inside).
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& viewProj);
bool InFrustum(const std::array<Vector4, 6>& planes, const Bounds& b);

// Removes from `opaque` and `transparent` what the pass's biggest simple meshes hide.
void CullOccluded(RenderPass& pass, const std::array<Vector4, 6>& planes,
                  std::vector<DrawItem*>& opaque, std::vector<DrawItem*>& transparent);

}  // namespace engine::gl
