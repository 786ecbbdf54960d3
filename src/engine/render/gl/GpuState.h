#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/Batches.h"
#include "engine/render/gl/GlPrograms.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/OcclusionCuller.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine::gl {

// Everything that lives in one GL context. Rebuilt when the current context changes.
struct GpuState {
    const void* context = nullptr;
    bool tried = false;
    Programs programs;
    MeshCache meshes;
    TextureCache textures;
    StreamBuffer stream;
    Batches batches;
    OcclusionCuller occlusion;
    // The view and occluders `occlusion` holds.
    std::uint64_t occlusionSignature = 0;
    std::vector<std::weak_ptr<const Mesh>> occluderMeshes;
    GLuint emptyVao = 0;
    GLuint fontTexture = 0;
    RenderTarget shadowMap;
    std::uint64_t shadowSignature = 0;
    bool shadowValid = false;
    RenderTarget outlineMask;
    RenderTarget offscreen;       // multisampled colour and depth
    RenderTarget resolved;        // single-sampled colour that pictures are read from
    int offscreenRequested = -1;  // the sample count the offscreen target was made for
    int frame = 0;

    // Drops every object; deletes them first when `deleteObjects` (the context is current).
    void Forget(bool deleteObjects);
};

// The counters SceneRenderer::stats reports.
RenderStats& Stats();

// Whether any GL context is current.
bool GlCurrent();
// The state of the one context the renderer knows (not made ready).
GpuState& Gpu();
// The current context: an EGL context by its handle, any other (a window's GLX context) by a tag.
const void* CurrentContextId();
// The state of the current context, made ready on first use. Null when no GL is current or the
// programs cannot be built.
GpuState* Ready();

inline void UniformMatrix(GLint loc, const Matrix4x4& m) {
    glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]);
}

}  // namespace engine::gl
