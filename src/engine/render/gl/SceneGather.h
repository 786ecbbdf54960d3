#pragma once

#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/DrawItem.h"

namespace engine {
class GameObject;
class LineRenderer;
class TextLabel;
class Outline;
class Light;
}  // namespace engine

namespace engine::gl {

// What one camera draws this frame, as found in the scene.
struct Frame {
    std::vector<DrawItem> items;    // one per mesh renderer
    std::vector<DrawItem> batches;  // merged meshes of settled renderers
    std::vector<const LineRenderer*> lines;
    std::vector<std::pair<const TextLabel*, Matrix4x4>> labels;
    std::vector<const Outline*> outlines;
    const Light* light = nullptr;
};

// Adds what lies under `go` (placed by `parentMatrix`) to `frame`: the first enabled light
// anywhere; renderers and outlines only inside the subtree of `onlyUnder` (or everywhere when
// `include` is already true), renderers only on the layers of `mask`.
void Collect(const GameObject* go, const Matrix4x4& parentMatrix, bool include,
             const GameObject* onlyUnder, int mask, Frame& frame);

}  // namespace engine::gl
