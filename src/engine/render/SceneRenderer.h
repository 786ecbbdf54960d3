#pragma once

#include <memory>
#include <optional>

#include "engine/geometry/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class GameObject;
class Texture2D;

// Counters of the GL backend, for tests and benchmarks. Upload counts only grow (until
// ResetStats); the others describe the last Render.
struct RenderStats {
    long long meshUploads = 0;
    long long textureUploads = 0;
    // Merged buffers (re)built for objects that stayed unchanged for a few frames.
    long long batchBuilds = 0;
    // Shadow maps drawn; a frame whose light and casters did not change reuses the last one.
    long long shadowMapRenders = 0;
    // Occlusion depth pictures drawn; a frame whose view and occluders did not change reuses the
    // last one.
    long long occlusionRenders = 0;
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int occludedDraws = 0;  // skipped by the occlusion test
    int framesRendered = 0;
};

// Draws the loaded scenes. The backend is GL ES 3.0 when a context is current (the window's, or
// the headless one of Camera::RenderToTexture); with no context every call draws nothing (the
// null backend), so headless runs need no special casing.
//
// What is drawn: active, enabled MeshRenderers (with a MeshFilter mesh), LineRenderers and
// TextLabels whose layer is in the camera's culling mask; opaque materials first, then
// transparent ones (and fading ones below full alpha) blended back to front, then outlines.
// Blended materials at alpha 0 are skipped. Lighting is the first active Light plus
// `ambientLight`, with its shadow map; fog follows RenderSettings.
//
// Meshes whose object, mesh and material stay the same for a few frames are merged per material
// and region into shared buffers, so a whole house costs a few dozen draws; what is being edited
// is drawn on its own until it settles.
class SceneRenderer {
  public:
    // Whether a GL ES 3 context is current or a headless one can be made.
    static bool Available();

    // Draws what `cam` sees into the current framebuffer, viewport (0, 0, width, height);
    // raises the camera's onPreRender/onPostRender around it. With `onlyUnder`, only renderers
    // in that object's subtree are drawn.
    static void Render(Camera& cam, int width, int height, const GameObject* onlyUnder = nullptr);
    // Every enabled camera in depth order, as the window loop does each frame.
    static void RenderAll(int width, int height);

    // Builds one more of the surface programs frames may ask for (lit or not by the sun, with or
    // without a normal map, shadows and fog, and the lines'), in the current context. For a host
    // that must not build several within one frame: in a browser each build waits for the GPU
    // process. False once all are built, or without a context.
    static bool PrepareNextProgram();

    // The current framebuffer's pixels (row 0 at the bottom); null without a context.
    static std::shared_ptr<Texture2D> ReadPixels(int width, int height);

    // World box of everything Render would draw under `root` (active, enabled renderers with
    // something to show); nothing when there is none. For framing thumbnails.
    static std::optional<Bounds> VisibleBounds(const GameObject& root);

    // Light that reaches every surface, shadowed or not.
    static inline Color ambientLight{0.5f, 0.52f, 0.56f, 1.0f};
    // Shadows are drawn up to this distance from the camera (world units).
    static inline float shadowDistance = 120.0f;
    // Samples per pixel of Camera::RenderToTexture pictures (smooth edges); 0 or 1 for none.
    // Costly on software renderers for repeated frames, cheap for one picture.
    static inline int offscreenSamples = 4;
    // Skips draws hidden behind big simple meshes (walls, shells, roofs) after a coarse depth
    // test on the CPU; a house seen from outside then costs little more than its shell.
    static inline bool occlusionCulling = true;
    // Above 1, floors seen at a slant stay sharp (textures uploaded after the change); costly on
    // software renderers.
    static inline float maxAnisotropy = 1.0f;

    static const RenderStats& stats();
    static void ResetStats();
    // Forgets every GL object (after the context was lost or destroyed).
    static void ReleaseGpuResources();
};

}  // namespace engine
