/*
 * Draws cameras through OpenGL ES into the framebuffer that is bound at the call, and answers
 * questions about the scene and the counters. Render puts the requested size on the camera, hands
 * the scene to a RenderPass and restores the camera afterwards. VisibleBounds uses only the
 * gathering step and asks for no GL context.
 */
#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/gl/GpuState.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/RenderPass.h"
#include "engine/render/gl/SceneGather.h"

namespace engine {

bool SceneRenderer::Available() {
    // A context that is already current is used as it is; a headless one is asked for only when
    // there is none.
    if (gl::GlCurrent()) return gl::Ready() != nullptr;
    return gl::HeadlessContext::Ensure() && gl::Ready() != nullptr;
}

void SceneRenderer::Render(Camera& cam, int width, int height, const GameObject* onlyUnder) {
    if (width <= 0 || height <= 0) return;
    gl::GpuState* g = gl::Ready();
    if (!g) return;  // no GL: nothing to draw into
    // Handlers run before the size is saved, so a size they set on the camera is the one restored
    // at the end.
    cam.onPreRender.Invoke();
    const Vector2Int savedTarget = cam.targetSize();
    cam.SetTargetSize(width, height);
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    RenderStats& stats = gl::Stats();
    // These four describe one render, so after RenderAll they hold the last drawn camera's
    // numbers; framesRendered keeps adding up.
    stats.drawCalls = 0;
    stats.triangles = 0;
    stats.shadowCasters = 0;
    stats.occludedDraws = 0;

    static int passes = 0;
    gl::RenderPass pass(*g, cam, width, height, ++passes);
    pass.Run(onlyUnder, target);
    ++stats.framesRendered;
    // Buffers of meshes that are gone are freed now and then, not every frame.
    if (++g->frame % 60 == 0) {
        // The counter goes up once per Render, so two cameras drawn each frame get here every 30
        // frames.
        g->meshes.Collect();
        g->textures.Collect();
    }
    cam.SetTargetSize(savedTarget.x, savedTarget.y);
    cam.onPostRender.Invoke();
}

void SceneRenderer::RenderAll(int width, int height) {
    for (Camera* c : Camera::allCameras()) Render(*c, width, height);
}

// Asks for at most one missing lit program per call and returns true when it did; false means that
// none is left or that GL is not ready. There are 14 variants: for each of two fog states, three
// shadow modes times two bump states plus one for vertex colours, 2 * (3 * 2 + 1).
bool SceneRenderer::PrepareNextProgram() {
    if (!gl::GlCurrent()) return false;
    gl::GpuState* g = gl::Ready();
    if (!g) return false;
    std::vector<unsigned> variants;
    for (unsigned fog : {0u, unsigned{gl::kFog}}) {
        for (unsigned shadow : {0u, unsigned{gl::kShadowSoft}, unsigned{gl::kShadowHard}})
            for (unsigned bump : {0u, unsigned{gl::kBump}})
                variants.push_back(gl::kLit | bump | shadow | fog);
        variants.push_back(gl::kVertexColor | fog);
    }
    for (unsigned v : variants) {
        if (g->programs.lit.count(v)) continue;
        g->programs.Lit(v);
        return true;
    }
    return false;
}

std::shared_ptr<Texture2D> SceneRenderer::ReadPixels(int width, int height) {
    if (width <= 0 || height <= 0 || !gl::GlCurrent()) return nullptr;
    return gl::ReadFramebuffer(width, height);
}

std::optional<Bounds> SceneRenderer::VisibleBounds(const GameObject& root) {
    std::optional<Bounds> box;
    // The gathering checks activity only from the root downwards, so a switched-off ancestor must
    // be caught here.
    if (!root.activeInHierarchy()) return box;
    gl::Frame f;
    const Transform* parent = root.transform()->parent();
    gl::Collect(&root, parent ? parent->localToWorldMatrix() : Matrix4x4(1.0f), true, &root, ~0, f);
    auto add = [&](const Bounds& b) {
        if (!box)
            box = b;
        else
            box->Encapsulate(b);
    };
    // Meshes that only cast shadows, lines of fewer than two points and empty labels show nothing
    // and do not widen the box.
    for (const gl::DrawItem& d : f.items)
        if (d.visible) add(d.bounds);
    for (const LineRenderer* l : f.lines)
        if (l->positionCount() >= 2) add(l->bounds());
    for (const auto& [label, m] : f.labels)
        if (!label->text.empty()) add(label->bounds());
    return box;
}

const RenderStats& SceneRenderer::stats() {
    return gl::Stats();
}

void SceneRenderer::ResetStats() {
    gl::Stats() = {};
}

void SceneRenderer::ReleaseGpuResources() {
    gl::GpuState& g = gl::Gpu();
    // GL names mean something only in their own context, so Forget is told whether the current one
    // is the state's.
    g.Forget(gl::GlCurrent() && g.context == gl::CurrentContextId());
    g.context = nullptr;
}

}  // namespace engine
