#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Backend.h"
#include "engine/render/gl/Batches.h"
#include "engine/render/gl/DrawItem.h"
#include "engine/render/gl/Font.h"
#include "engine/render/gl/GlPrograms.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/render/gl/OcclusionCuller.h"

namespace engine {

namespace {

using gl::GpuMesh;

constexpr int kShadowMapSize = 2048;

RenderStats gStats;

// Everything that lives in one GL context. Rebuilt when the current context changes.
struct GpuState {
    const void* context = nullptr;
    bool tried = false;
    gl::Programs programs;
    gl::MeshCache meshes;
    gl::TextureCache textures;
    gl::StreamBuffer stream;
    gl::Batches batches;
    gl::OcclusionCuller occlusion;
    GLuint emptyVao = 0;
    GLuint fontTexture = 0;
    GLuint shadowTexture = 0, shadowFbo = 0;
    std::uint64_t shadowSignature = 0;
    bool shadowValid = false;
    GLuint maskTexture = 0, maskFbo = 0;
    int maskWidth = 0, maskHeight = 0;
    GLuint offFbo = 0, offColor = 0, offDepth = 0, resolveFbo = 0, resolveColor = 0;
    int offWidth = 0, offHeight = 0, offSamples = 0, offRequested = -1;
    int frame = 0;

    void Forget(bool deleteObjects) {
        if (deleteObjects) {
            programs.Release();
            if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
            for (GLuint t : {fontTexture, shadowTexture, maskTexture})
                if (t) glDeleteTextures(1, &t);
            for (GLuint f : {shadowFbo, maskFbo, offFbo, resolveFbo})
                if (f) glDeleteFramebuffers(1, &f);
            for (GLuint r : {offColor, offDepth, resolveColor})
                if (r) glDeleteRenderbuffers(1, &r);
        }
        meshes.Release(deleteObjects);
        textures.Release(deleteObjects);
        stream.Release(deleteObjects);
        batches.Release(deleteObjects);
        const void* keep = context;
        *this = GpuState{};
        context = keep;
    }
};

GpuState& Gpu() {
    static GpuState s;
    return s;
}

bool GlCurrent() {
    return glGetString(GL_VERSION) != nullptr;
}

// The current context: an EGL context by its handle, any other (a window's GLX context) by a tag.
const void* CurrentContextId() {
    static const int kForeign = 0;
    const void* ctx = eglGetCurrentContext();
    return ctx ? ctx : &kForeign;
}

// The state of the current context, made ready on first use. Null when no GL is current or the
// programs cannot be built.
GpuState* Ready() {
    if (!GlCurrent()) return nullptr;
    GpuState& g = Gpu();
    const void* ctx = CurrentContextId();
    if (g.context != ctx) {
        g.Forget(false);
        g.context = ctx;
    }
    if (!g.tried) {
        g.tried = true;
        if (!g.programs.Build()) Debug::LogError("The scene renderer's shaders are not usable.");
        glGenVertexArrays(1, &g.emptyVao);
    }
    return g.programs.ok ? &g : nullptr;
}

using gl::DrawItem;

struct Frame {
    std::vector<DrawItem> items;    // one per mesh renderer
    std::vector<DrawItem> batches;  // merged meshes of settled renderers
    std::vector<const LineRenderer*> lines;
    std::vector<std::pair<const TextLabel*, Matrix4x4>> labels;
    std::vector<const Outline*> outlines;
    const Light* light = nullptr;
};

Material& DefaultMaterial() {
    static Material m = [] {
        Material d("Default");
        d.color = Color(0.8f, 0.8f, 0.8f, 1.0f);
        return d;
    }();
    return m;
}

// A mesh filled by hand may never have had its bounds computed; culling must not lose it.
Bounds LocalBounds(const Mesh& mesh) {
    if (mesh.bounds != Bounds() || mesh.vertices.size() < 2) return mesh.bounds;
    std::optional<Bounds> b;
    for (const Vector3& v : mesh.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) continue;
        if (b)
            b->Encapsulate(v);
        else
            b = Bounds(v, Vector3(0.0f));
    }
    return b.value_or(mesh.bounds);
}

// Walks the tree with the world matrices built top-down (cheaper than asking every transform).
void Collect(const GameObject* go, const Matrix4x4& parentMatrix, bool include,
             const GameObject* onlyUnder, int mask, Frame& f) {
    if (!go->activeSelf()) return;
    const Transform* t = go->transform();
    const Matrix4x4 world = parentMatrix * TRS(t->localPosition, t->localRotation, t->localScale);
    include = include || go == onlyUnder;
    const bool inMask = go->layer >= 0 && go->layer < 32 && (mask & (1 << go->layer)) != 0;
    const MeshFilter* filter = nullptr;
    for (const auto& c : go->components()) {
        if (c->IsDestroyRequested()) continue;
        // Exact types first: most components are transforms, filters and mesh renderers, and a
        // failed dynamic_cast is slow.
        const std::type_info& type = typeid(*c);
        if (type == typeid(Transform)) continue;
        if (auto* mf = dynamic_cast<const MeshFilter*>(c.get())) {
            filter = mf;
            continue;
        }
        if (auto* light = dynamic_cast<const Light*>(c.get())) {
            if (!f.light && light->enabled()) f.light = light;
            continue;
        }
        if (!include) continue;
        if (auto* o = dynamic_cast<const Outline*>(c.get())) {
            if (o->enabled()) f.outlines.push_back(o);
            continue;
        }
        auto* r = dynamic_cast<const Renderer*>(c.get());
        if (!r || !r->enabled() || !inMask) continue;
        if (auto* line = dynamic_cast<const LineRenderer*>(r)) {
            f.lines.push_back(line);
        } else if (auto* label = dynamic_cast<const TextLabel*>(r)) {
            f.labels.emplace_back(label, world);
        } else if (dynamic_cast<const MeshRenderer*>(r)) {
            if (!filter) filter = go->GetComponent<MeshFilter>();
            if (!filter || !filter->sharedMesh || filter->sharedMesh->empty()) continue;
            DrawItem d;
            d.renderer = r;
            d.mesh = filter->sharedMesh;
            d.model = world;
            d.material = r->sharedMaterial() ? r->sharedMaterial().get() : &DefaultMaterial();
            d.bounds = TransformBounds(world, LocalBounds(*d.mesh));
            d.mirrored = glm::determinant(Matrix4x4(world)) < 0.0f;
            d.visible = r->shadowCastingMode != ShadowCastingMode::ShadowsOnly;
            d.casts = r->shadowCastingMode != ShadowCastingMode::Off;
            d.receives = r->receiveShadows;
            f.items.push_back(std::move(d));
        }
    }
    for (int i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(i)->gameObject(), world, include, onlyUnder, mask, f);
}

// Planes of the view volume (a x + b y + c z + d >= 0 inside).
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& vp) {
    const Matrix4x4 m = glm::transpose(vp);
    std::array<Vector4, 6> p = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    return p;
}

bool InFrustum(const std::array<Vector4, 6>& planes, const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        const float r = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y +
                        std::fabs(n.z) * b.extents.z;
        if (Dot(n, b.center) + p.w + r < 0.0f) return false;
    }
    return true;
}

// The picture a material shows and its tiling: "_BaseMap" is the same surface picture as
// "_MainTex" (the wall picker sets it), while tiling is kept on "_MainTex".
struct SurfaceMaps {
    std::shared_ptr<Texture2D> main, bump;
    Vector4 st{1, 1, 0, 0};
};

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

Matrix4x4 NormalMatrixOf(const Matrix4x4& model) {
    return Matrix4x4(glm::transpose(glm::inverse(glm::mat3(model))));
}

struct ShadowSetup {
    bool on = false;
    int mode = 0;
    Matrix4x4 lightVP{1.0f};
    float texel = 1.0f / kShadowMapSize;
    float normalBias = 0.05f;
};

struct RenderPass {
    GpuState& g;
    Camera& cam;
    int width, height;
    Matrix4x4 viewProj;
    Vector3 camPos;
    Vector3 camForward;
    Frame frame;
    ShadowSetup shadow;
    Vector3 lightDir{0, 1, 0};
    Vector3 lightColor{0, 0, 0};

    void Run(const GameObject* onlyUnder, GLint target);
    void CullOccluded(const std::array<Vector4, 6>& planes, std::vector<DrawItem*>& opaque,
                      std::vector<DrawItem*>& transparent);
    // Rough size on screen of a box, in pixels (its bounding sphere's diameter).
    float PixelSize(const Bounds& b) const {
        const float radius = Magnitude(b.extents);
        if (cam.orthographic)
            return radius / std::max(cam.orthographicSize, 1e-6f) * static_cast<float>(height);
        const float dist = Dot(b.center - camPos, camForward);
        if (dist <= radius) return 1e9f;
        return radius / (dist * tanHalfFov) * static_cast<float>(height);
    }
    float tanHalfFov = 1.0f;
    void BuildShadowMap(const std::vector<DrawItem*>& visible,
                        const std::vector<DrawItem*>& drawables);
    void DrawItems(const std::vector<DrawItem*>& items);
    void DrawLines();
    void DrawText();
    void DrawOutlines(GLint target);
    // The surface program of this variant (fog added when on), with this frame's values set.
    gl::LitProgram* UseLit(unsigned variant);
    void BindMaterial(const Material& m, const SurfaceMaps& maps);
    gl::LitProgram* current = nullptr;
    const Material* boundMaterial = nullptr;
    int stamp = 0;
    void DrawMesh(const GpuMesh& mesh) {
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
        ++gStats.drawCalls;
        gStats.triangles += mesh.indexCount / 3;
    }
};

void UniformMatrix(GLint loc, const Matrix4x4& m) {
    glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]);
}

gl::LitProgram* RenderPass::UseLit(unsigned variant) {
    if (RenderSettings::fog) variant |= gl::kFog;
    gl::LitProgram* p = g.programs.Lit(variant);
    if (!p) p = g.programs.Lit(gl::kLit);
    if (!p) return nullptr;
    if (p != current) {
        glUseProgram(p->id);
        current = p;
        boundMaterial = nullptr;
    }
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

void RenderPass::BindMaterial(const Material& m, const SurfaceMaps& maps) {
    if (boundMaterial == &m) return;
    boundMaterial = &m;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.textures.Get(maps.main, gStats.textureUploads));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, maps.bump ? g.textures.Get(maps.bump, gStats.textureUploads)
                                           : g.textures.FlatNormal());
    glUniform4f(current->mainST, maps.st.x, maps.st.y, maps.st.z, maps.st.w);
    glUniform4f(current->bumpST, maps.st.x, maps.st.y, maps.st.z, maps.st.w);
    glUniform4f(current->color, m.color.r, m.color.g, m.color.b, m.color.a);
}

void RenderPass::BuildShadowMap(const std::vector<DrawItem*>& visible,
                                const std::vector<DrawItem*>& drawables) {
    const Light* light = frame.light;
    if (!light || light->shadows == LightShadows::None || light->shadowStrength <= 0.0f) return;
    // Receivers: everything that takes shadows when the scene is small enough, so that the map
    // does not depend on the camera and can be kept while it moves; else what the camera sees
    // within the shadow distance.
    bool any = false;
    Bounds receivers;
    auto take = [&](const DrawItem* d) {
        if (!any)
            receivers = d->bounds;
        else
            receivers.Encapsulate(d->bounds);
        any = true;
    };
    for (const DrawItem* d : drawables)
        if (d->receives && d->visible) take(d);
    if (!any) return;
    if (Magnitude(receivers.size()) > 2.0f * SceneRenderer::shadowDistance) {
        any = false;
        for (const DrawItem* d : visible)
            if (d->receives &&
                Distance(d->bounds.ClosestPoint(camPos), camPos) <= SceneRenderer::shadowDistance)
                take(d);
        if (!any) return;
    }

    const Quaternion rot = glm::normalize(light->transform()->rotation());
    const Matrix4x4 lightView = glm::inverse(TRS(Vector3(0.0f), rot, Vector3(1.0f)));
    Vector3 mn(1e30f), mx(-1e30f);
    auto grow = [&](const Bounds& b, bool xy) {
        for (int i = 0; i < 8; ++i) {
            const Vector3 c = b.center + Vector3(i & 1 ? b.extents.x : -b.extents.x,
                                                 i & 2 ? b.extents.y : -b.extents.y,
                                                 i & 4 ? b.extents.z : -b.extents.z);
            const Vector3 l = MultiplyPoint3x4(lightView, c);
            if (xy) {
                mn = glm::min(mn, l);
                mx = glm::max(mx, l);
            } else {
                mn.z = std::min(mn.z, l.z);
                mx.z = std::max(mx.z, l.z);
            }
        }
    };
    grow(receivers, true);
    const float minCaster = std::max(mx.x - mn.x, mx.y - mn.y) / kShadowMapSize * 1.5f;
    // Casters outside the receivers' box still throw shadows into it: widen the depth range.
    std::vector<const DrawItem*> casters;
    for (const DrawItem* dp : drawables) {
        const DrawItem& d = *dp;
        // What is smaller than a shadow texel leaves no mark in the map.
        if (!d.casts || Magnitude(d.bounds.extents) < minCaster) continue;
        const Bounds lb = TransformBounds(lightView, d.bounds);
        if (lb.max().x < mn.x || lb.min().x > mx.x || lb.max().y < mn.y || lb.min().y > mx.y)
            continue;
        casters.push_back(&d);
        mn.z = std::min(mn.z, lb.min().z);
        mx.z = std::max(mx.z, lb.max().z);
    }
    if (casters.empty()) return;
    // Nearest the light first: what lies behind fails the depth test early.
    std::sort(casters.begin(), casters.end(), [&](const DrawItem* a, const DrawItem* b) {
        return MultiplyPoint3x4(lightView, a->bounds.center).z <
               MultiplyPoint3x4(lightView, b->bounds.center).z;
    });
    const float pad = 0.5f;
    const Matrix4x4 proj =
        glm::orthoLH_NO(mn.x - pad, mx.x + pad, mn.y - pad, mx.y + pad, mn.z - pad, mx.z + pad);
    shadow.lightVP = proj * lightView;
    shadow.on = true;
    shadow.mode = light->shadows == LightShadows::Hard ? 1 : 2;
    shadow.texel = 1.0f / kShadowMapSize;
    const float worldTexel = std::max(mx.x - mn.x, mx.y - mn.y) / kShadowMapSize;
    shadow.normalBias = std::max(light->shadowBias, worldTexel * 1.5f);
    gStats.shadowCasters = static_cast<int>(casters.size());

    // The map of the last frame still holds when the light and every caster are the same.
    std::uint64_t signature = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) { signature = (signature ^ v) * 1099511628211ull; };
    auto mixMatrix = [&](const Matrix4x4& m) {
        std::uint32_t bits[16];
        std::memcpy(bits, &m[0][0], sizeof bits);
        for (std::uint32_t b : bits) mix(b);
    };
    mixMatrix(shadow.lightVP);
    for (const DrawItem* d : casters) {
        mix(reinterpret_cast<std::uintptr_t>(d->gpu));
        mix(d->gpu ? d->gpu->generation : 0u);
        mixMatrix(d->model);
    }
    if (g.shadowTexture && g.shadowValid && g.shadowSignature == signature) return;
    g.shadowSignature = signature;
    g.shadowValid = true;
    ++gStats.shadowMapRenders;

    if (!g.shadowTexture) {
        glGenTextures(1, &g.shadowTexture);
        glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &g.shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowTexture,
                               0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Thin single-sided surfaces (roofs, floors) must cast from either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    const gl::DepthProgram& p = g.programs.depth;
    glUseProgram(p.id);
    current = nullptr;
    UniformMatrix(p.viewProj, shadow.lightVP);
    for (const DrawItem* d : casters) {
        if (!d->gpu) continue;
        UniformMatrix(p.model, d->model);
        DrawMesh(*d->gpu);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void RenderPass::DrawItems(const std::vector<DrawItem*>& items) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadow.on ? g.shadowTexture : 0);
    bool mirrored = false;
    glFrontFace(GL_CW);
    for (const DrawItem* d : items) {
        const SurfaceMaps maps = MapsOf(*d->material);
        unsigned variant = gl::kLit | (maps.bump ? gl::kBump : 0u);
        if (shadow.on && d->receives)
            variant |= shadow.mode == 1 ? gl::kShadowHard : gl::kShadowSoft;
        gl::LitProgram* p = UseLit(variant);
        if (!p) return;
        BindMaterial(*d->material, maps);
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

void RenderPass::DrawLines() {
    if (frame.lines.empty()) return;
    // One draw per material: all its lines in one world-space buffer.
    std::vector<std::pair<const Material*, std::vector<const LineRenderer*>>> groups;
    for (const LineRenderer* l : frame.lines) {
        const Material* m = l->sharedMaterial() ? l->sharedMaterial().get() : nullptr;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& gr) { return gr.first == m; });
        if (it == groups.end()) {
            groups.push_back({m, {}});
            it = groups.end() - 1;
        }
        it->second.push_back(l);
    }
    static const Material plain = [] {
        Material m("Line");
        return m;
    }();
    gl::LitProgram* p = UseLit(gl::kVertexColor);
    if (!p) return;
    const Matrix4x4 identity(1.0f);
    UniformMatrix(p->model, identity);
    const glm::mat3 n3(1.0f);
    glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, &n3[0][0]);
    Mesh ribbon;
    std::vector<std::uint8_t> verts, partV;
    std::vector<std::uint32_t> idx, partI;
    for (const auto& [material, lines] : groups) {
        verts.clear();
        idx.clear();
        for (const LineRenderer* l : lines) {
            l->BuildMesh(ribbon, camPos);
            if (ribbon.triangles.empty()) continue;
            gl::PackMesh(ribbon, partV, partI);
            const auto base = static_cast<std::uint32_t>(verts.size() / 36);
            verts.insert(verts.end(), partV.begin(), partV.end());
            for (std::uint32_t i : partI) idx.push_back(i + base);
        }
        if (idx.empty()) continue;
        g.stream.Upload(verts, idx);
        const Material& m = material ? *material : plain;
        BindMaterial(m, MapsOf(m));
        DrawMesh(g.stream.gpu);
    }
}

void RenderPass::DrawText() {
    const gl::Font* font = gl::Font::Get();
    if (frame.labels.empty() || !font) return;
    if (!g.fontTexture) {
        glGenTextures(1, &g.fontTexture);
        glBindTexture(GL_TEXTURE_2D, g.fontTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->atlasWidth, font->atlasHeight, 0, GL_RED,
                     GL_UNSIGNED_BYTE, font->atlas.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    const Matrix4x4 camToWorld = cam.cameraToWorldMatrix();
    const Vector3 camRight = Normalized(Vector3(camToWorld[0]));
    const Vector3 camUp = Normalized(Vector3(camToWorld[1]));
    std::vector<gl::GlyphQuad> quads;
    Mesh m;
    for (const auto& [label, world] : frame.labels) {
        if (label->text.empty()) continue;
        font->Layout(label->text, label->fontSize, label->alignment, quads);
        Color c = label->color;
        if (auto mat = label->sharedMaterial())
            c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b, c.a * mat->color.a};
        const Vector3 origin(world[3]);
        const float s = Magnitude(Vector3(world[0]));
        for (const gl::GlyphQuad& q : quads) {
            auto place = [&](float x, float y) {
                if (label->facing == TextFacing::Billboard)
                    return origin + camRight * (x * s) + camUp * (y * s);
                return MultiplyPoint3x4(world, Vector3(x, y, 0.0f));
            };
            const int base = static_cast<int>(m.vertices.size());
            m.vertices.insert(m.vertices.end(), {place(q.min.x, q.min.y), place(q.min.x, q.max.y),
                                                 place(q.max.x, q.max.y), place(q.max.x, q.min.y)});
            m.uv.insert(m.uv.end(), {{q.uvMin.x, q.uvMax.y},
                                     {q.uvMin.x, q.uvMin.y},
                                     {q.uvMax.x, q.uvMin.y},
                                     {q.uvMax.x, q.uvMax.y}});
            m.colors.insert(m.colors.end(), {c, c, c, c});
            m.normals.insert(m.normals.end(), 4, Vector3(0.0f));
            m.triangles.insert(m.triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    if (m.triangles.empty()) return;
    std::vector<std::uint8_t> verts;
    std::vector<std::uint32_t> idx;
    gl::PackMesh(m, verts, idx);
    g.stream.Upload(verts, idx);
    const gl::TextProgram& p = g.programs.text;
    glUseProgram(p.id);
    current = nullptr;
    UniformMatrix(p.viewProj, viewProj);
    glUniform1i(p.fog, RenderSettings::fog ? 1 : 0);
    const Color fc = RenderSettings::fogColor;
    glUniform3f(p.fogColor, fc.r, fc.g, fc.b);
    glUniform1f(p.fogDensity, RenderSettings::fogDensity);
    glUniform3f(p.camPos, camPos.x, camPos.y, camPos.z);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    DrawMesh(g.stream.gpu);
}

void RenderPass::DrawOutlines(GLint target) {
    if (frame.outlines.empty()) return;
    if (!g.maskFbo || g.maskWidth != width || g.maskHeight != height) {
        if (!g.maskFbo) {
            glGenFramebuffers(1, &g.maskFbo);
            glGenTextures(1, &g.maskTexture);
        }
        glBindTexture(GL_TEXTURE_2D, g.maskTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, g.maskFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.maskTexture,
                               0);
        g.maskWidth = width;
        g.maskHeight = height;
    }
    for (const Outline* o : frame.outlines) {
        std::vector<const MeshRenderer*> rs;
        for (const Ref<MeshRenderer>& r : o->renderers)
            if (r) rs.push_back(r.get());
        if (o->renderers.empty())
            for (MeshRenderer* r : o->gameObject()->GetComponentsInChildren<MeshRenderer>())
                rs.push_back(r);
        // Only what is drawn this frame can be outlined.
        std::vector<const DrawItem*> items;
        for (DrawItem& d : frame.items) {
            if (!d.visible || std::find(rs.begin(), rs.end(), d.renderer) == rs.end()) continue;
            if (!d.gpu) d.gpu = g.meshes.Get(d.mesh, gStats.meshUploads);
            if (d.gpu) items.push_back(&d);
        }
        if (items.empty()) continue;

        glBindFramebuffer(GL_FRAMEBUFFER, g.maskFbo);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        const gl::MaskProgram& mp = g.programs.mask;
        glUseProgram(mp.id);
        current = nullptr;
        UniformMatrix(mp.viewProj, viewProj);
        glUniform4f(mp.color, 1, 1, 1, 1);
        Bounds box = items.front()->bounds;
        for (const DrawItem* d : items) {
            UniformMatrix(mp.model, d->model);
            DrawMesh(*d->gpu);
            box.Encapsulate(d->bounds);
        }

        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, width, height);
        // Only the screen rectangle around the object needs the wide filter.
        const float w = std::max(o->width, 0.0f);
        bool scissor = true;
        Vector2 lo(1e30f), hi(-1e30f);
        for (int i = 0; i < 8 && scissor; ++i) {
            const Vector3 c = box.center + Vector3(i & 1 ? box.extents.x : -box.extents.x,
                                                   i & 2 ? box.extents.y : -box.extents.y,
                                                   i & 4 ? box.extents.z : -box.extents.z);
            const Vector4 clip = viewProj * Vector4(c, 1.0f);
            if (clip.w <= 1e-4f) {
                scissor = false;
                break;
            }
            const Vector2 px((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width),
                             (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height));
            lo = glm::min(lo, px);
            hi = glm::max(hi, px);
        }
        if (scissor) {
            const int x0 = std::clamp(static_cast<int>(std::floor(lo.x - w - 2)), 0, width);
            const int y0 = std::clamp(static_cast<int>(std::floor(lo.y - w - 2)), 0, height);
            const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x + w + 2)), 0, width);
            const int y1 = std::clamp(static_cast<int>(std::ceil(hi.y + w + 2)), 0, height);
            if (x1 <= x0 || y1 <= y0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
        }
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const gl::OutlineProgram& op = g.programs.outline;
        glUseProgram(op.id);
        glUniform2f(op.texel, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
        glUniform1f(op.width, w);
        glUniform4f(op.color, o->color.r, o->color.g, o->color.b, o->color.a);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, g.maskTexture);
        glBindVertexArray(g.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++gStats.drawCalls;
        glDisable(GL_SCISSOR_TEST);
    }
}

void RenderPass::CullOccluded(const std::array<Vector4, 6>& planes, std::vector<DrawItem*>& opaque,
                              std::vector<DrawItem*>& transparent) {
    // Occluders: the meshes that cover most of the screen for few triangles, biggest first.
    constexpr int kMaxTriangles = 4096, kBudget = 40000;
    std::vector<std::pair<float, const DrawItem*>> candidates;
    for (const DrawItem& d : frame.items) {
        if (!d.visible || d.material->transparent() || d.mesh->triangleCount() > kMaxTriangles)
            continue;
        if (!InFrustum(planes, d.bounds)) continue;
        const float size = PixelSize(d.bounds);
        if (size >= 0.05f * static_cast<float>(height)) candidates.emplace_back(size, &d);
    }
    if (candidates.empty()) return;
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    gl::OcclusionCuller& oc = g.occlusion;
    // About four screen pixels a cell.
    const int cellsX = std::max(1, std::min(width / 4, 320));
    const int cellsY = std::max(1, cellsX * height / std::max(width, 1));
    oc.Begin(cellsX, cellsY, viewProj);
    int triangles = 0;
    for (const auto& [size, d] : candidates) {
        if (triangles + d->mesh->triangleCount() > kBudget) continue;
        triangles += d->mesh->triangleCount();
        oc.AddOccluder(*d->mesh, d->model);
    }
    oc.Finish();
    auto hidden = [&](const DrawItem* d) {
        const bool h = !oc.Visible(d->bounds);
        gStats.occludedDraws += h;
        return h;
    };
    std::erase_if(opaque, hidden);
    std::erase_if(transparent, hidden);
}

void RenderPass::Run(const GameObject* onlyUnder, GLint target) {
    for (Scene* s : SceneManager::AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            Collect(root, Matrix4x4(1.0f), onlyUnder == nullptr, onlyUnder, cam.cullingMask, frame);

    // Settled meshes go into batches; the rest is uploaded and drawn on its own. Then cull what
    // the camera cannot see.
    g.batches.Process(frame.items, frame.batches, gStats.batchBuilds);
    std::vector<DrawItem*> drawables;
    for (DrawItem& d : frame.items) {
        if (d.batched) continue;
        d.gpu = g.meshes.Get(d.mesh, gStats.meshUploads);
        if (d.gpu) drawables.push_back(&d);
    }
    for (DrawItem& d : frame.batches) drawables.push_back(&d);
    const auto planes = FrustumPlanes(viewProj);
    std::vector<DrawItem*> opaque, transparent, visible;
    for (DrawItem* dp : drawables) {
        DrawItem& d = *dp;
        if (!d.visible || !InFrustum(planes, d.bounds) || PixelSize(d.bounds) < 1.5f) continue;
        visible.push_back(dp);
        d.depth = Dot(d.bounds.center - camPos, camForward);
        if (d.material->transparent())
            transparent.push_back(dp);
        else
            opaque.push_back(dp);
    }
    if (SceneRenderer::occlusionCulling) CullOccluded(planes, opaque, transparent);

    // Nearest surface first (the box's nearest point, so a house's shell comes before the rooms
    // inside it), so that hidden surfaces fail the depth test before they are shaded.
    for (DrawItem* d : opaque) d->depth = Distance(d->bounds.ClosestPoint(camPos), camPos);
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem* a, const DrawItem* b) { return a->depth < b->depth; });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem* a, const DrawItem* b) { return a->depth > b->depth; });

    if (frame.light) {
        const Quaternion rot = glm::normalize(frame.light->transform()->rotation());
        lightDir = -(rot * Vec3::forward);
        const Color c = frame.light->color;
        const float k = std::max(frame.light->intensity, 0.0f);
        lightColor = {c.r * k, c.g * k, c.b * k};
    }
    BuildShadowMap(visible, drawables);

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

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawItems(opaque);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(transparent);

    // Lines and labels lie on surfaces: pulled towards the camera so they win the depth test.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -8.0f);
    DrawLines();
    glEnable(GL_CULL_FACE);
    DrawText();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);

    DrawOutlines(target);

    // Leave the context as the window's interface drawing expects to find it.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

// The framebuffer for offscreen pictures: multisampled, resolved into a plain one to read.
bool EnsureOffscreen(GpuState& g, int w, int h) {
    const int samples = std::max(SceneRenderer::offscreenSamples, 0);
    if (g.offFbo && g.offWidth == w && g.offHeight == h && g.offRequested == samples) return true;
    if (!g.offFbo) {
        glGenFramebuffers(1, &g.offFbo);
        glGenRenderbuffers(1, &g.offColor);
        glGenRenderbuffers(1, &g.offDepth);
        glGenFramebuffers(1, &g.resolveFbo);
        glGenRenderbuffers(1, &g.resolveColor);
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    g.offSamples = std::min(samples > 1 ? samples : 0, static_cast<int>(maxSamples));
    g.offRequested = samples;
    glBindRenderbuffer(GL_RENDERBUFFER, g.offColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, g.offSamples, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, g.offDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, g.offSamples, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, g.offFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.offColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.offDepth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindRenderbuffer(GL_RENDERBUFFER, g.resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, g.resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              g.resolveColor);
    const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    g.offWidth = ok && resolveOk ? w : 0;
    g.offHeight = ok && resolveOk ? h : 0;
    return ok && resolveOk;
}

std::shared_ptr<Texture2D> ReadFramebuffer(int width, int height) {
    auto tex = std::make_shared<Texture2D>(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, tex->data());
    return tex;
}

}  // namespace

bool SceneRenderer::Available() {
    if (GlCurrent()) return Ready() != nullptr;
    return gl::HeadlessContext::Ensure() && Ready() != nullptr;
}

void SceneRenderer::Render(Camera& cam, int width, int height, const GameObject* onlyUnder) {
    if (width <= 0 || height <= 0) return;
    GpuState* g = Ready();
    if (!g) return;  // no GL: nothing to draw into
    cam.onPreRender.Invoke();
    const Vector2Int savedTarget = cam.targetSize();
    cam.SetTargetSize(width, height);
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    gStats.drawCalls = 0;
    gStats.triangles = 0;
    gStats.shadowCasters = 0;
    gStats.occludedDraws = 0;

    RenderPass pass{*g,
                    cam,
                    width,
                    height,
                    cam.viewProjectionMatrix(),
                    cam.transform()->position(),
                    Normalized(cam.transform()->forward()),
                    {},
                    {}};
    static int passes = 0;
    pass.stamp = ++passes;
    pass.tanHalfFov =
        std::tan(Mathf::Clamp(cam.fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    pass.Run(onlyUnder, target);
    ++gStats.framesRendered;
    // Buffers of meshes that are gone are freed now and then, not every frame.
    if (++g->frame % 60 == 0) {
        g->meshes.Collect();
        g->textures.Collect();
    }
    cam.SetTargetSize(savedTarget.x, savedTarget.y);
    cam.onPostRender.Invoke();
}

void SceneRenderer::RenderAll(int width, int height) {
    for (Camera* c : Camera::allCameras()) Render(*c, width, height);
}

std::shared_ptr<Texture2D> SceneRenderer::ReadPixels(int width, int height) {
    if (width <= 0 || height <= 0 || !GlCurrent()) return nullptr;
    return ReadFramebuffer(width, height);
}

std::optional<Bounds> SceneRenderer::VisibleBounds(const GameObject& root) {
    std::optional<Bounds> box;
    if (!root.activeInHierarchy()) return box;
    Frame f;
    const Transform* parent = root.transform()->parent();
    Collect(&root, parent ? parent->localToWorldMatrix() : Matrix4x4(1.0f), true, &root, ~0, f);
    auto add = [&](const Bounds& b) {
        if (!box)
            box = b;
        else
            box->Encapsulate(b);
    };
    for (const DrawItem& d : f.items)
        if (d.visible) add(d.bounds);
    for (const LineRenderer* l : f.lines)
        if (l->positionCount() >= 2) add(l->bounds());
    for (const auto& [label, m] : f.labels)
        if (!label->text.empty()) add(label->bounds());
    return box;
}

const RenderStats& SceneRenderer::stats() {
    return gStats;
}

void SceneRenderer::ResetStats() {
    gStats = {};
}

void SceneRenderer::ReleaseGpuResources() {
    GpuState& g = Gpu();
    g.Forget(GlCurrent() && g.context == CurrentContextId());
    g.context = nullptr;
}

namespace gl {

std::shared_ptr<Texture2D> RenderCameraToTexture(Camera& cam, int width, int height,
                                                 const GameObject* onlyUnder) {
    if (width <= 0 || height <= 0) return nullptr;
    if (!GlCurrent() && !HeadlessContext::Ensure()) return nullptr;
    GpuState* g = Ready();
    if (!g) return nullptr;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        Debug::LogError("RenderToTexture: " + std::to_string(width) + "x" + std::to_string(height) +
                        " is larger than the GPU allows (" + std::to_string(maxSize) + ")");
        return nullptr;
    }
    GLint savedFbo = 0;
    GLint savedViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFbo);
    glGetIntegerv(GL_VIEWPORT, savedViewport);
    std::shared_ptr<Texture2D> out;
    if (EnsureOffscreen(*g, width, height)) {
        glBindFramebuffer(GL_FRAMEBUFFER, g->offFbo);
        SceneRenderer::Render(cam, width, height, onlyUnder);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g->offFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g->resolveFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, g->resolveFbo);
        out = ReadFramebuffer(width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFbo));
    glViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
    return out;
}

}  // namespace gl

}  // namespace engine
