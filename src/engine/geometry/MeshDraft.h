#pragma once

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// The editable mesh of the procedural toolkit. Plain data plus operations that return *this so
// that calls chain: MeshDraft::Cube(1).Move(p).Paint(c).
//
// Units: metres. Frame: the engine's left-handed world, Y up, +z forward.
//
// Invariant: normals, uv and colors always hold exactly one entry per vertex (every operation
// keeps them in step); new vertices get normal (0, 0, 0) unless one is computed or given, uv
// (0, 0) and colour white. triangles holds three vertex indices per triangle.
//
// Winding and front side: triangle (a, b, c) faces the side that n = cross(b - a, c - a) points
// to (glm's cross, the usual formula). Seen from that side on screen in the left-handed world
// (for example from above, with x to the right and z up), a -> b -> c runs clockwise. So a
// floor quad (0,0,0), (0,0,1), (1,0,1), (1,0,0) gets the normal (0, 1, 0) and is seen from above.
// The renderer culls back faces by this rule, and "computed normal" below always means this n,
// normalised (the zero vector for a degenerate triangle).
class MeshDraft {
  public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    MeshDraft() = default;
    explicit MeshDraft(std::string draftName) : name(std::move(draftName)) {}

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return vertices.empty(); }
    // Removes all geometry; keeps the name and the capacity.
    void Clear();
    void Reserve(int vertexCount, int indexCount);

    // Appends three vertices and one triangle (a, b, c). Without a normal, the computed one.
    MeshDraft& AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    MeshDraft& AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                           const Vector3& normal);
    MeshDraft& AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& uv0,
                           const Vector2& uv1, const Vector2& uv2);

    // Appends the four corners in this order and the triangles (c0, c1, c2), (c0, c2, c3). All
    // four share one flat normal: the given one, or the computed normalize(cross(c1-c0, c2-c0)).
    // The corners should be coplanar and run c0 -> c3 around the quad.
    MeshDraft& AddQuad(const Vector3& c0, const Vector3& c1, const Vector3& c2, const Vector3& c3);
    MeshDraft& AddQuad(const Vector3& c0, const Vector3& c1, const Vector3& c2, const Vector3& c3,
                       const Vector3& normal);
    MeshDraft& AddQuad(const Vector3& c0, const Vector3& c1, const Vector3& c2, const Vector3& c3,
                       const Vector2& uv0, const Vector2& uv1, const Vector2& uv2,
                       const Vector2& uv3);
    MeshDraft& AddQuad(const Vector3& c0, const Vector3& c1, const Vector3& c2, const Vector3& c3,
                       const Vector3& normal, const Vector2& uv0, const Vector2& uv1,
                       const Vector2& uv2, const Vector2& uv3);

    // Concatenation: the other draft's vertices follow ours (order kept), its triangles are
    // re-indexed. Our name stays. Adding a draft to itself doubles it.
    MeshDraft& Add(const MeshDraft& other);

    // Transforms of all vertices (normals follow rotations and scales; moves leave them).
    MeshDraft& Move(const Vector3& delta);
    MeshDraft& Rotate(const Quaternion& rotation);
    MeshDraft& Scale(float factor);
    // Per-axis; normals are re-normalised. A negative product of factors mirrors the mesh, so the
    // winding is reversed too, keeping every face's front on its normal's side.
    MeshDraft& Scale(const Vector3& factors);
    // Sets every vertex colour.
    MeshDraft& Paint(const Color& color);

    // Reverses the winding of every triangle and negates every normal: the faces look the other
    // way.
    MeshDraft& FlipFaces();
    // Reverses the winding only.
    MeshDraft& FlipTriangles();
    // Negates the normals only.
    MeshDraft& FlipNormals();

    // ---- Primitive drafts. All have computed flat or smooth normals facing outwards. ----

    // A quad with corners origin, origin + length, origin + width + length, origin + width; it
    // faces the side of cross(length, width): width along +x and length along +z give a floor
    // seen from above; width along +x and length along +y give a wall seen from -z. With UVs,
    // (0,0) at origin, u along width, v along length.
    static MeshDraft Quad(const Vector3& origin, const Vector3& width, const Vector3& length,
                          bool generateUV = true);
    // A closed cylinder centred on the origin, axis along y, from -height/2 to +height/2:
    // `segments` smooth-shaded side quads plus two flat caps. segments < 3 counts as 3.
    static MeshDraft Cylinder(float radius, int segments, float height, bool generateUV = true);
    // A UV sphere centred on the origin, smooth normals. horizontalSegments (around y) < 3 counts
    // as 3, verticalSegments (pole to pole) < 2 counts as 2.
    static MeshDraft Sphere(float radius, int horizontalSegments, int verticalSegments,
                            bool generateUV = true);
    // A box centred on the origin: width along x, height along y, depth along z; 24 vertices,
    // 12 triangles, flat normals, each face's UVs spanning (0,0)-(1,1).
    static MeshDraft Hexahedron(float width, float height, float depth, bool generateUV = true);
    static MeshDraft Cube(float edge, bool generateUV = true) {
        return Hexahedron(edge, edge, edge, generateUV);
    }
    // A closed band of quads between two rings of equal length n: quad i is (lower[i],
    // lower[i+1], upper[i+1], upper[i]) with a computed flat normal, i + 1 taken mod n. For a
    // clockwise ring (seen from above) with the upper ring above it, or grown outwards from it,
    // the band faces outwards (or down). With UVs every quad spans (0,0)-(1,1), u along the ring.
    // Rings of different lengths use the shorter one's count; fewer than 2 points: empty draft.
    static MeshDraft FlatBand(std::span<const Vector3> lower, std::span<const Vector3> upper,
                              bool generateUV = true);

  private:
    void PushVertex(const Vector3& p, const Vector3& n, const Vector2& t);
};

// v / |v|, or zero for a zero, tiny (below 1e-20) or non-finite length. Unlike
// engine::Normalized this keeps the normals of tiny but valid faces (a 1 mm quad has
// |cross| = 1e-6).
inline Vector3 SafeNormalize(const Vector3& v) {
    const float len = std::sqrt(glm::dot(v, v));
    if (!(len > 1e-20f) || !std::isfinite(len)) return Vector3(0.0f);
    return v / len;
}

// normalize(cross(b - a, c - a)); zero for a degenerate or non-finite triangle. Inline: the
// generators call it once per face.
inline Vector3 ComputeTriangleNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    return SafeNormalize(glm::cross(b - a, c - a));
}

}  // namespace engine
