/*
 * Draws one camera's frame from start to finish. Run collects the scene's items, batches and
 * uploads meshes, culls, sorts, and then draws shadows, opaque surfaces, transparent ones, lines,
 * labels and outlines in that order. DrawItems picks a program variant for each item through
 * UseLit and then sets its material through BindMaterial; `current`, `boundMaterial` and the pass
 * stamp let both skip state that is already set. Code that binds another program in between must
 * therefore reset `current`.
 */
#include "engine/render/gl/RenderPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Culling.h"
#include "engine/render/gl/LinesAndLabels.h"
#include "engine/render/gl/OutlinePass.h"
#include "engine/render/gl/ShadowMap.h"

namespace engine::gl {

namespace {
// The inverse transpose keeps normals perpendicular to surfaces under uneven scale: with x scaled
// by 2, a normal's x is halved, where the model matrix would double it. Lengths are not normalised
// here.
Matrix4x4 NormalMatrixOf(const Matrix4x4& model) {
    return Matrix4x4(glm::transpose(glm::inverse(glm::mat3(model))));
}
}  // namespace

// Picture and tiling are chosen separately: with both slots filled, the picture comes from
// "_BaseMap" but scale and offset from MainTexture. `st` holds the scale in x and y, the offset in
// z and w.
SurfaceMaps MapsOf(const Material& m) {
    SurfaceMaps s;
    s.main = m.GetTexture("_BaseMap");
    if (!s.main) s.main = m.GetTexture(Material::MainTexture);
    const char* stSlot = m.HasTexture(Material::MainTexture) ? Material::MainTexture : "_BaseMap";
    const Vector2 sc = m.GetTextureScale(stSlot), off = m.GetTextureOffset(stSlot);
    s.st = {sc.x, sc.y, off.x, off.y};
    s.bump = m.GetTexture("_BumpMap");
    return s;
}

RenderPass::RenderPass(GpuState& gpu, Camera& camera, int w, int h, int passStamp)
    : g(gpu),
      cam(camera),
      width(w),
      height(h),
      viewProj(camera.viewProjectionMatrix()),
      camPos(camera.transform()->position()),
      camForward(Normalized(camera.transform()->forward())),
      tanHalfFov(std::tan(Mathf::Clamp(camera.fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f)),
      stamp(passStamp) {}

// The view is 2 * dist * tanHalfFov high at the box and the sphere 2 * radius, so the twos cancel.
// Radius 1 at distance 10 with a 90 degree field of view and 1000 pixels of height gives 1 / (10 *
// 1) * 1000 = 100 pixels.
float RenderPass::PixelSize(const Bounds& b) const {
    const float radius = Magnitude(b.extents);
    if (cam.orthographic)
        return radius / std::max(cam.orthographicSize, 1e-6f) * static_cast<float>(height);
    const float dist = Dot(b.center - camPos, camForward);
    // Covers a camera inside the sphere as well as boxes behind it, where the division would give
    // nonsense. The huge size keeps such a box from being dropped as too small; rejecting it is
    // left to the frustum test.
    if (dist <= radius) return 1e9f;
    return radius / (dist * tanHalfFov) * static_cast<float>(height);
}

void RenderPass::DrawMesh(const GpuMesh& mesh) {
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
    ++Stats().drawCalls;
    Stats().triangles += mesh.indexCount / 3;
}

LitProgram* RenderPass::UseLit(unsigned variant) {
    if (RenderSettings::fog) variant |= kFog;
    LitProgram* p = g.programs.Lit(variant);
    // Falls back to the plain surface without fog, shadows or bump rather than drawing nothing. If
    // that is missing too, the null makes DrawItems stop.
    if (!p) p = g.programs.Lit(kLit);
    if (!p) return nullptr;
    if (p != current) {
        glUseProgram(p->id);
        current = p;
        // Uniforms belong to a program, so the same material must be set again after a switch.
        boundMaterial = nullptr;
    }
    // A program keeps its uniforms between uses, so these are written once per pass. A change to
    // the light, shadow or fog values after a program's first use in the pass would not reach it.
    if (p->frameStamp != stamp) {
        p->frameStamp = stamp;
        UniformMatrix(p->viewProj, viewProj);
        glUniform3f(p->lightDir, lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(p->lightColor, lightColor.x, lightColor.y, lightColor.z);
        const Color a = SceneRenderer::ambientLight;
        glUniform3f(p->ambient, a.r, a.g, a.b);
        const float strength = frame.light ? Mathf::Clamp01(frame.light->shadowStrength) : 0.0f;
        glUniform1f(p->shadowStrength, strength);
        UniformMatrix(p->lightVP, shadow.lightVP);
        glUniform1f(p->shadowTexel, shadow.texel);
        glUniform1f(p->normalBias, shadow.normalBias);
        const Color fc = RenderSettings::fogColor;
        glUniform3f(p->fogColor, fc.r, fc.g, fc.b);
        glUniform1f(p->fogDensity, RenderSettings::fogDensity);
        glUniform3f(p->camPos, camPos.x, camPos.y, camPos.z);
    }
    return p;
}

// Needs a program bound by UseLit, as the uniforms go to `current`. Materials are told apart by
// address, so values changed between two consecutive draws of one material are not picked up.
void RenderPass::BindMaterial(const Material& m, const SurfaceMaps& maps) {
    if (boundMaterial == &m) return;
    boundMaterial = &m;
    long long& uploads = Stats().textureUploads;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.textures.Get(maps.main, uploads));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D,
                  maps.bump ? g.textures.Get(maps.bump, uploads) : g.textures.FlatNormal());
    glUniform4f(current->mainST, maps.st.x, maps.st.y, maps.st.z, maps.st.w);
    glUniform4f(current->bumpST, maps.st.x, maps.st.y, maps.st.z, maps.st.w);
    glUniform4f(current->color, m.color.r, m.color.g, m.color.b, m.color.a);
}

void RenderPass::DrawItems(const std::vector<DrawItem*>& items) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadow.on ? g.shadowMap.depth : 0);
    bool mirrored = false;
    glFrontFace(GL_CW);
    for (const DrawItem* d : items) {
        const SurfaceMaps maps = MapsOf(*d->material);
        unsigned variant = kLit | (maps.bump ? kBump : 0u);
        if (shadow.on && d->receives) variant |= shadow.mode == 1 ? kShadowHard : kShadowSoft;
        LitProgram* p = UseLit(variant);
        if (!p) return;
        BindMaterial(*d->material, maps);
        // A mirroring transform reverses the triangles' winding; without the switch, culling would
        // remove the front faces.
        if (d->mirrored != mirrored) {
            mirrored = d->mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        UniformMatrix(p->model, d->model);
        const glm::mat3 n3(NormalMatrixOf(d->model));
        glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, &n3[0][0]);
        DrawMesh(*d->gpu);
    }
    glFrontFace(GL_CW);
}

void RenderPass::TakeLight() {
    // Without a light, lightColor stays black.
    if (!frame.light) return;
    const Quaternion rot = glm::normalize(frame.light->transform()->rotation());
    // The light's forward is reversed, so lightDir points back to where the light comes from.
    lightDir = -(rot * Vec3::forward);
    const Color c = frame.light->color;
    const float k = std::max(frame.light->intensity, 0.0f);
    lightColor = {c.r * k, c.g * k, c.b * k};
}

void RenderPass::ClearTarget(GLint target) {
    // glClear obeys the scissor and the write masks, so they are reset before it. Clear flags
    // other than the two handled below leave colour and depth as they were.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const Color bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Leaves the context as the window's interface drawing expects to find it.
void RenderPass::RestoreState(GLint target) {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    // Goes from unit 2 down so that unit 0 is the active one at the end.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void RenderPass::Run(const GameObject* onlyUnder, GLint target) {
    for (Scene* s : SceneManager::AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            Collect(root, Matrix4x4(1.0f), onlyUnder == nullptr, onlyUnder, cam.cullingMask, frame);

    // Settled meshes go into batches; the rest is uploaded and drawn on its own. Then cull what
    // the camera cannot see.
    g.batches.Process(frame.items, frame.batches, Stats().batchBuilds);
    // The lists from here on hold pointers into frame.items and frame.batches, so neither vector
    // may grow until the pass is over.
    std::vector<DrawItem*> drawables;
    for (DrawItem& d : frame.items) {
        if (d.batched) continue;
        d.gpu = g.meshes.Get(d.mesh, Stats().meshUploads);
        if (d.gpu) drawables.push_back(&d);
    }
    for (DrawItem& d : frame.batches) drawables.push_back(&d);
    const auto planes = FrustumPlanes(viewProj);
    std::vector<DrawItem*> opaque, transparent, visible;
    for (DrawItem* dp : drawables) {
        DrawItem& d = *dp;
        // Boxes under 1.5 pixels are dropped: with radius 0.5, tanHalfFov 1 and 1000 pixels of
        // height, that happens beyond a distance of about 333.
        if (!d.visible || d.material->invisible() || !InFrustum(planes, d.bounds) ||
            PixelSize(d.bounds) < 1.5f)
            continue;
        visible.push_back(dp);
        // Distance along the view direction, which orders the transparent items; opaque ones get
        // another measure below.
        d.depth = Dot(d.bounds.center - camPos, camForward);
        if (d.material->transparent())
            transparent.push_back(dp);
        else
            opaque.push_back(dp);
    }
    if (SceneRenderer::occlusionCulling) CullOccluded(*this, planes, opaque, transparent);

    // Nearest surface first (the box's nearest point, so a house's shell comes before the rooms
    // inside it), so that hidden surfaces fail the depth test before they are shaded.
    for (DrawItem* d : opaque) d->depth = Distance(d->bounds.ClosestPoint(camPos), camPos);
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem* a, const DrawItem* b) { return a->depth < b->depth; });
    // Farthest first, because blending needs what lies behind to be drawn already. The stable sort
    // keeps items of equal depth in their collected order.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem* a, const DrawItem* b) { return a->depth > b->depth; });

    // Light and shadow must be ready before DrawItems, since UseLit copies them into each program
    // only once per pass. The shadow map also gets the uncut `drawables`: an object out of view
    // can still cast a shadow into it.
    TakeLight();
    BuildShadowMap(*this, visible, drawables);
    ClearTarget(target);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawItems(opaque);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depth but write none, so they do
    // not hide each other. Depth writes come back on after the labels.
    glDepthMask(GL_FALSE);
    DrawItems(transparent);

    // Lines and labels lie on surfaces: pulled towards the camera so they win the depth test.
    glDisable(GL_CULL_FACE);
    // This offset moves filled triangles only; primitives drawn as GL_LINES would stay where they
    // are.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -8.0f);
    DrawLines(*this);
    glEnable(GL_CULL_FACE);
    DrawLabels(*this);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);

    // Comes before RestoreState because it leaves blending on and its own program and mask texture
    // bound.
    DrawOutlines(*this, target);
    RestoreState(target);
}

}  // namespace engine::gl
