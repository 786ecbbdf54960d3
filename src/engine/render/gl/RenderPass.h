#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/DrawItem.h"
#include "engine/render/gl/GpuState.h"
#include "engine/render/gl/SceneGather.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Texture2D;
}  // namespace engine

namespace engine::gl {

constexpr int kShadowMapSize = 2048;

// The shadow map as this frame's surfaces sample it.
struct ShadowSetup {
    bool on = false;
    int mode = 0;  // 1 hard, 2 soft
    Matrix4x4 lightVP{1.0f};
    float texel = 1.0f / kShadowMapSize;
    float normalBias = 0.05f;
};

// The picture a material shows and its tiling: "_BaseMap" is the same surface picture as
// "_MainTex" (the wall picker sets it), while tiling is kept on "_MainTex".
struct SurfaceMaps {
    std::shared_ptr<Texture2D> main, bump;
    Vector4 st{1, 1, 0, 0};
};
SurfaceMaps MapsOf(const Material& m);

// One camera's frame: gathers the scene, culls, draws the shadow map, the surfaces, lines,
// labels and outlines into `target`.
struct RenderPass {
    GpuState& g;
    Camera& cam;
    int width, height;
    Matrix4x4 viewProj{1.0f};
    Vector3 camPos{0.0f};
    Vector3 camForward{0, 0, 1};
    float tanHalfFov = 1.0f;
    Frame frame;
    ShadowSetup shadow;
    Vector3 lightDir{0, 1, 0};
    Vector3 lightColor{0, 0, 0};
    LitProgram* current = nullptr;
    const Material* boundMaterial = nullptr;
    int stamp = 0;  // tells programs whether they hold this pass's per-frame values

    // Sees through `cam` into a target of width x height pixels.
    RenderPass(GpuState& gpu, Camera& camera, int w, int h, int passStamp);

    void Run(const GameObject* onlyUnder, GLint target);
    // Rough size on screen of a box, in pixels (its bounding sphere's diameter).
    float PixelSize(const Bounds& b) const;
    // The surface program of this variant (fog added when on), with this frame's values set.
    LitProgram* UseLit(unsigned variant);
    void BindMaterial(const Material& m, const SurfaceMaps& maps);
    void DrawItems(const std::vector<DrawItem*>& items);
    void DrawMesh(const GpuMesh& mesh);

  private:
    void TakeLight();
    void ClearTarget(GLint target);
    void RestoreState(GLint target);
};

}  // namespace engine::gl
