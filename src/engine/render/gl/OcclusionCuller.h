#pragma once

#include <vector>

#include "engine/geometry/Bounds.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

// A coarse depth picture of a few big, simple meshes (walls, shells, roofs, floors) drawn on the
// CPU, against which the boxes of the other draws are tested, so that a house seen from outside
// does not pay for the rooms inside it. Conservative: a box is reported hidden only when every
// cell it may touch, and the cells around those, lies in front of its nearest point; geometry
// seen through a gap narrower than one cell may still be skipped.
class OcclusionCuller {
  public:
    // Starts a picture of `width` x `height` cells for this view (GL clip space, left-handed,
    // front faces clockwise on screen).
    void Begin(int width, int height, const Matrix4x4& viewProj);
    // Draws the front faces of `mesh` placed by `model`. Triangles that reach behind the camera
    // are left out.
    void AddOccluder(const Mesh& mesh, const Matrix4x4& model);
    // Widens every depth to its neighbours' and builds the coarser levels. Call once, after the
    // occluders.
    void Finish();
    // False only when the whole box is certainly behind the occluders.
    bool Visible(const Bounds& box) const;

    int occluderTriangles() const { return triangles_; }

  private:
    struct Level {
        int width = 0, height = 0;
        std::vector<float> depth;  // farthest occluder depth in the cell; 2 = nothing there
    };
    void Triangle(const Vector4& a, const Vector4& b, const Vector4& c, bool frontIsClockwise);

    Matrix4x4 viewProj_{1.0f};
    std::vector<Level> levels_;
    int triangles_ = 0;
};

}  // namespace engine::gl
