#pragma once

#include <string>
#include <vector>

#include "engine/geometry/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

enum class IndexFormat { UInt16, UInt32 };

// Renderable triangle mesh (headless data; the renderer uploads it). Shared between mesh
// filters and colliders through std::shared_ptr<Mesh>. Units: metres, local space of the object
// that shows it. Triangle winding as in MeshDraft: a triangle faces the side of
// cross(b - a, c - a). One submesh.
//
// normals, uv and colors are either empty (absent) or one per vertex.
class Mesh {
  public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    // Local-space box around the vertices; kept by RecalculateBounds (ToMesh of a draft calls it).
    Bounds bounds;
    IndexFormat indexFormat = IndexFormat::UInt16;
    // Bumped by MarkChanged after editing the arrays in place, so that the renderer uploads the
    // mesh again; a mesh replaced by a new object needs no call.
    unsigned version = 0;
    void MarkChanged() { ++version; }

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return vertices.empty(); }
    void Clear();

    // Box around all vertices (non-finite ones skipped); zero box at the origin when empty.
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of the area-weighted normals of the
    // triangles that use it (zero for an unused vertex). Vertices are not merged.
    void RecalculateNormals();
    // Chooses 32-bit indices when the vertex count does not fit 16 bits.
    void ChooseIndexFormat() {
        indexFormat = vertices.size() > 65535 ? IndexFormat::UInt32 : IndexFormat::UInt16;
    }
};

}  // namespace engine
