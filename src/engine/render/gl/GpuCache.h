#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {
class Texture2D;
}

namespace engine::gl {

// A mesh on the GPU: interleaved position, normal, uv and RGBA8 colour (36 bytes a vertex).
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    unsigned generation = 0;  // unique per upload in the program, so users can tell new contents
};

// Writes a mesh in the shared vertex layout; missing normals are computed, missing uvs are zero
// and missing colours white. Indices that point outside the vertices are dropped with their
// triangle.
void PackMesh(const Mesh& mesh, std::vector<std::uint8_t>& vertices,
              std::vector<std::uint32_t>& indices);
// Sets the attribute pointers of the shared layout on the bound VAO and VBO.
void SetVertexLayout();
// Vertices in the shared layout (36 bytes each) into `mesh`'s buffers, made on first use;
// 16-bit indices when they fit.
void UploadMesh(GpuMesh& mesh, const std::vector<std::uint8_t>& vertices,
                const std::vector<std::uint32_t>& indices, bool stream);
void DeleteMesh(GpuMesh& mesh);
constexpr size_t kVertexBytes = 36;

// Meshes uploaded once and again only when the Mesh object changed (its version, or its vertex
// or index count). Keyed by the Mesh's address, with a weak reference so that a new mesh at the
// address of a freed one is never mistaken for it.
class MeshCache {
  public:
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh, long long& uploads);
    // Frees the buffers of meshes that no longer exist, or that were not drawn on their own for
    // a long time (they are drawn in batches now).
    void Collect();
    void Release(bool deleteObjects);

  private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        unsigned version = 0;
        size_t vertexCount = 0, indexCount = 0;
        long long usedAt = 0;
        GpuMesh gpu;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
    long long calls_ = 0;
    std::vector<std::uint8_t> vertexScratch_;
    std::vector<std::uint32_t> indexScratch_;
};

// Textures with mipmaps and repeat wrapping, uploaded once per Texture2D object.
class TextureCache {
  public:
    GLuint Get(const std::shared_ptr<Texture2D>& texture, long long& uploads);
    GLuint White();
    GLuint FlatNormal();
    void Collect();
    void Release(bool deleteObjects);

  private:
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        int width = 0, height = 0;
        GLuint id = 0;
    };
    std::unordered_map<const Texture2D*, Entry> entries_;
    GLuint white_ = 0, flatNormal_ = 0;
    float anisotropy_ = -1.0f;  // the GPU's limit; -1: not asked yet, 0: not supported
};

// Buffers refilled every frame (lines, text).
struct StreamBuffer {
    GpuMesh gpu;
    void Upload(const std::vector<std::uint8_t>& vertices,
                const std::vector<std::uint32_t>& indices);
    void Release(bool deleteObjects);
};

}  // namespace engine::gl
