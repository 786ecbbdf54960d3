#pragma once

#include <cstdint>
#include <memory>

#include "engine/geometry/Bounds.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GpuCache.h"

namespace engine::gl {

// One mesh to draw this frame: a renderer's own, or a batch of several (renderer null, model
// identity, vertices already in world space).
struct DrawItem {
    const Renderer* renderer = nullptr;
    std::shared_ptr<Mesh> mesh;
    const GpuMesh* gpu = nullptr;
    Matrix4x4 model{1.0f};
    Material* material = nullptr;
    Bounds bounds;
    float depth = 0.0f;
    bool mirrored = false;
    bool visible = true;  // false for shadows-only renderers
    bool casts = false;
    bool receives = true;
    bool batched = false;  // drawn as part of a batch instead
};

}  // namespace engine::gl
