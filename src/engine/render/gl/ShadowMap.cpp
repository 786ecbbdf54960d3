#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/RenderPass.h"

namespace engine::gl {

namespace {

// The light's view and the box, in its space, that the map covers.
struct LightBox {
    Matrix4x4 view{1.0f};
    Vector3 min{1e30f}, max{-1e30f};
    float Width() const { return std::max(max.x - min.x, max.y - min.y); }
};

// Receivers: everything that takes shadows when the scene is small enough, so that the map does
// not depend on the camera and can be kept while it moves; else what the camera sees within the
// shadow distance.
std::optional<Bounds> ReceiverBounds(const Vector3& camPos, const std::vector<DrawItem*>& visible,
                                     const std::vector<DrawItem*>& drawables) {
    std::optional<Bounds> receivers;
    auto take = [&](const DrawItem* d) {
        if (!receivers)
            receivers = d->bounds;
        else
            receivers->Encapsulate(d->bounds);
    };
    for (const DrawItem* d : drawables)
        if (d->receives && d->visible) take(d);
    if (!receivers || Magnitude(receivers->size()) <= 2.0f * SceneRenderer::shadowDistance)
        return receivers;
    receivers.reset();
    for (const DrawItem* d : visible)
        if (d->receives &&
            Distance(d->bounds.ClosestPoint(camPos), camPos) <= SceneRenderer::shadowDistance)
            take(d);
    return receivers;
}

LightBox FitLight(const Light& light, const Bounds& receivers) {
    LightBox box;
    const Quaternion rot = glm::normalize(light.transform()->rotation());
    box.view = glm::inverse(TRS(Vector3(0.0f), rot, Vector3(1.0f)));
    for (int i = 0; i < 8; ++i) {
        const Vector3 c =
            receivers.center + Vector3(i & 1 ? receivers.extents.x : -receivers.extents.x,
                                       i & 2 ? receivers.extents.y : -receivers.extents.y,
                                       i & 4 ? receivers.extents.z : -receivers.extents.z);
        const Vector3 l = MultiplyPoint3x4(box.view, c);
        box.min = glm::min(box.min, l);
        box.max = glm::max(box.max, l);
    }
    return box;
}

// The casters over the receivers, nearest the light first (what lies behind fails the depth
// test early). Casters outside the receivers' box still throw shadows into it: the box's depth
// range widens to take them.
std::vector<const DrawItem*> GatherCasters(const std::vector<DrawItem*>& drawables, LightBox& box) {
    // What is smaller than a shadow texel leaves no mark in the map.
    const float minCaster = box.Width() / kShadowMapSize * 1.5f;
    std::vector<const DrawItem*> casters;
    for (const DrawItem* d : drawables) {
        if (!d->casts || !d->material->castsShadows() || Magnitude(d->bounds.extents) < minCaster)
            continue;
        const Bounds lb = TransformBounds(box.view, d->bounds);
        if (lb.max().x < box.min.x || lb.min().x > box.max.x || lb.max().y < box.min.y ||
            lb.min().y > box.max.y)
            continue;
        casters.push_back(d);
        box.min.z = std::min(box.min.z, lb.min().z);
        box.max.z = std::max(box.max.z, lb.max().z);
    }
    std::sort(casters.begin(), casters.end(), [&](const DrawItem* a, const DrawItem* b) {
        return MultiplyPoint3x4(box.view, a->bounds.center).z <
               MultiplyPoint3x4(box.view, b->bounds.center).z;
    });
    return casters;
}

ShadowSetup SetupFor(const Light& light, const LightBox& box) {
    const float pad = 0.5f;
    const Matrix4x4 proj = glm::orthoLH_NO(box.min.x - pad, box.max.x + pad, box.min.y - pad,
                                           box.max.y + pad, box.min.z - pad, box.max.z + pad);
    ShadowSetup s;
    s.lightVP = proj * box.view;
    s.on = true;
    s.mode = light.shadows == LightShadows::Hard ? 1 : 2;
    s.texel = 1.0f / kShadowMapSize;
    const float worldTexel = box.Width() / kShadowMapSize;
    s.normalBias = std::max(light.shadowBias, worldTexel * 1.5f);
    return s;
}

// Equal when the light's view and every caster (its buffers and placement) are the same.
std::uint64_t SignatureOf(const Matrix4x4& lightVP, const std::vector<const DrawItem*>& casters) {
    std::uint64_t signature = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) { signature = (signature ^ v) * 1099511628211ull; };
    auto mixMatrix = [&](const Matrix4x4& m) {
        std::uint32_t bits[16];
        std::memcpy(bits, &m[0][0], sizeof bits);
        for (std::uint32_t b : bits) mix(b);
    };
    mixMatrix(lightVP);
    for (const DrawItem* d : casters) {
        mix(reinterpret_cast<std::uintptr_t>(d->gpu));
        mix(d->gpu ? d->gpu->generation : 0u);
        mixMatrix(d->model);
    }
    return signature;
}

void DrawDepths(RenderPass& pass, const std::vector<const DrawItem*>& casters) {
    GpuState& g = pass.g;
    g.shadowMap.DepthTexture(kShadowMapSize);
    g.shadowMap.Bind();
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Thin single-sided surfaces (roofs, floors) must cast from either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    const DepthProgram& p = g.programs.depth;
    glUseProgram(p.id);
    pass.current = nullptr;
    UniformMatrix(p.viewProj, pass.shadow.lightVP);
    for (const DrawItem* d : casters) {
        if (!d->gpu) continue;
        UniformMatrix(p.model, d->model);
        pass.DrawMesh(*d->gpu);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace

void BuildShadowMap(RenderPass& pass, const std::vector<DrawItem*>& visible,
                    const std::vector<DrawItem*>& drawables) {
    const Light* light = pass.frame.light;
    if (!light || light->shadows == LightShadows::None || light->shadowStrength <= 0.0f) return;
    const std::optional<Bounds> receivers = ReceiverBounds(pass.camPos, visible, drawables);
    if (!receivers) return;
    LightBox box = FitLight(*light, *receivers);
    const std::vector<const DrawItem*> casters = GatherCasters(drawables, box);
    if (casters.empty()) return;
    pass.shadow = SetupFor(*light, box);
    Stats().shadowCasters = static_cast<int>(casters.size());

    // The map of the last frame still holds when the light and every caster are the same.
    GpuState& g = pass.g;
    const std::uint64_t signature = SignatureOf(pass.shadow.lightVP, casters);
    if (g.shadowMap.fbo && g.shadowValid && g.shadowSignature == signature) return;
    g.shadowSignature = signature;
    g.shadowValid = true;
    ++Stats().shadowMapRenders;
    DrawDepths(pass, casters);
}

}  // namespace engine::gl
