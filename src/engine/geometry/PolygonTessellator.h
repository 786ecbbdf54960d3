#pragma once

#include <span>
#include <vector>

#include "engine/geometry/MeshDraft.h"
#include "engine/geometry/Paths.h"

namespace engine {

// Which regions of the added contours are filled, by their winding number.
enum class WindingRule { Odd, NonZero, Positive, Negative, AbsGeqTwo };

// Fills closed contours with triangles (over the GLU tessellator). Contours may be in any
// orientation, overlap, touch, self-intersect and contain repeated or collinear points; holes
// are simply further contours (with the Odd rule an inner contour is a hole whatever its
// orientation). Where edges cross, a new vertex is created at the crossing.
//
// Output: vertices = every finite input point, contours in the order added and points in order,
// followed by the crossing vertices created; triangles index them, three per triangle, and every
// triangle faces the side the projection normal points to (see MeshDraft for the rule). Input
// points with NaN or infinite coordinates are dropped. Nothing to fill (no contour, fewer than 3
// points, zero area) gives no triangles; invalid input never crashes, it gives no triangles.
//
// One object can be reused: Clear, add, tessellate. Not thread-safe (shares one GLU object per
// thread).
class PolygonTessellator {
  public:
    void AddContour(std::span<const Vector3> contour);
    // 2D points are taken as (x, y, 0).
    void AddContour(std::span<const Vector2> contour);
    void AddContours(const Paths2& contours);
    void Clear();
    int contourCount() const { return static_cast<int>(contourStarts_.size()); }

    // Tessellates everything added. `normal` is the projection normal: contours are projected on
    // the plane perpendicular to it and the triangles face its side (it need not be unit
    // length). A zero normal lets the tessellator guess the plane; the triangles then all face
    // one side of it. Returns false when no triangle was produced.
    bool Tessellate(WindingRule rule, const Vector3& normal, std::vector<Vector3>& outVertices,
                    std::vector<int>& outTriangles) const;
    // The same as a draft (empty name): with setNormals every vertex gets `normal` normalised,
    // otherwise (0, 0, 0); uv (0, 0), colour white.
    MeshDraft Tessellate(WindingRule rule, const Vector3& normal, bool setNormals = true) const;

    // One-call helpers.
    static MeshDraft Fill(std::span<const Vector3> contour, const Vector3& normal,
                          WindingRule rule = WindingRule::Odd, bool setNormals = true);
    static MeshDraft Fill(const Paths2& contours, const Vector3& normal,
                          WindingRule rule = WindingRule::Odd, bool setNormals = true);

  private:
    std::vector<Vector3> points_;
    std::vector<int> contourStarts_;
};

}  // namespace engine
