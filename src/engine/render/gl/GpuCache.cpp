/*
 * Keeps GPU copies of meshes and textures in step with their CPU objects and uploads them again
 * when they change. A mesh passes through PackMesh, which writes interleaved vertices and checked
 * indices into scratch vectors, and then UploadMesh, which fills the buffers; StreamBuffer feeds
 * already packed data to the same upload. Cache entries are keyed by address and hold a weak
 * reference, so the caches do not keep meshes or textures alive. Collect frees entries whose owner
 * is gone, and Release empties a cache with or without deleting its GL objects. Apart from the
 * packing, this code needs a current GL context.
 */
#include "engine/render/gl/GpuCache.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine::gl {

namespace {
// 12 bytes of position, 12 of normal, 8 of uv and 4 of colour. PackMesh, SetVertexLayout and the
// vertex count in UploadMesh all depend on this layout.
constexpr GLsizei kStride = 36;

// Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Area-weighted vertex normals, for meshes that come without any.
std::vector<Vector3> ComputeNormals(const Mesh& m) {
    std::vector<Vector3> n(m.vertices.size(), Vector3(0.0f));
    const size_t vc = m.vertices.size();
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const auto a = static_cast<size_t>(m.triangles[i]),
                   b = static_cast<size_t>(m.triangles[i + 1]),
                   c = static_cast<size_t>(m.triangles[i + 2]);
        // A negative index turns into a huge size_t, so this one comparison rejects it too.
        if (a >= vc || b >= vc || c >= vc) continue;
        // The cross product is left unnormalised: its length is twice the triangle's area, which
        // is what weights the sum.
        const Vector3 f = Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        n[a] += f;
        n[b] += f;
        n[c] += f;
    }
    for (auto& v : n) v = Normalized(v);
    return n;
}

}  // namespace

// Creates the GL objects on first use and later refills them, so the ids stay the same across
// uploads. `vertices` must be packed with kStride bytes per vertex, and the indices must already
// be in range.
void UploadMesh(GpuMesh& g, const std::vector<std::uint8_t>& vertices,
                const std::vector<std::uint32_t>& indices, bool stream) {
    const GLenum usage = stream ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        SetVertexLayout();
        // The index buffer binding is part of the vertex array, so binding the array later
        // restores it. The GL_ARRAY_BUFFER binding is not, which is why the other branch binds the
        // vertex buffer again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), usage);
    const size_t vertexCount = vertices.size() / kStride;
    // With 65535 vertices the highest index is 65534, so 16 bits suffice and 0xFFFF, the primitive
    // restart value, stays unused. One vertex more switches to 32-bit indices.
    if (vertexCount <= 65535) {
        std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * 2),
                     shorts.data(), usage);
        g.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                     indices.data(), usage);
        g.indexType = GL_UNSIGNED_INT;
    }
    g.indexCount = static_cast<GLsizei>(indices.size());
    static unsigned uploads = 0;
    // One counter serves all meshes, so a changed generation reveals new contents even though the
    // GpuMesh and its GL ids are the same.
    g.generation = ++uploads;
    // Unbound so that a later index buffer binding elsewhere cannot alter this vertex array.
    glBindVertexArray(0);
}

void DeleteMesh(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    // Back to vao = 0, so a later UploadMesh creates fresh objects.
    g = GpuMesh{};
}

// The target vertex array and vertex buffer must both be bound, because each pointer call records
// the current GL_ARRAY_BUFFER. Colours are normalised, so byte 255 reaches the shader as 1.0.
void SetVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<void*>(32));
}

// An optional attribute is used only when it has exactly one value per vertex. Otherwise normals
// are computed, uv is zero and the colour is white. Both outputs are overwritten, which lets the
// caller reuse their storage.
void PackMesh(const Mesh& m, std::vector<std::uint8_t>& out, std::vector<std::uint32_t>& idx) {
    const size_t vc = m.vertices.size();
    const bool hasNormals = m.normals.size() == vc;
    std::vector<Vector3> computed;
    if (!hasNormals) computed = ComputeNormals(m);
    const std::vector<Vector3>& normals = hasNormals ? m.normals : computed;
    const bool hasUv = m.uv.size() == vc;
    const bool hasColors = m.colors.size() == vc;
    out.resize(vc * kStride);
    std::uint8_t* p = out.data();
    for (size_t i = 0; i < vc; ++i, p += kStride) {
        const Vector2 uv = hasUv ? m.uv[i] : Vector2(0.0f);
        const float f[8] = {m.vertices[i].x,
                            m.vertices[i].y,
                            m.vertices[i].z,
                            normals[i].x,
                            normals[i].y,
                            normals[i].z,
                            uv.x,
                            uv.y};
        std::memcpy(p, f, sizeof f);
        const Color c = hasColors ? m.colors[i] : Color::white();
        const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        std::memcpy(p + 32, rgba, 4);
    }
    idx.clear();
    idx.reserve(m.triangles.size());
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        const int n = static_cast<int>(vc);
        // Triangles with a bad index are dropped whole, as the GPU would otherwise read outside
        // the vertex buffer. This can leave the index list empty.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        idx.insert(idx.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                               static_cast<std::uint32_t>(c)});
    }
}

// Returns null for a mesh with nothing to draw. The pointer belongs to the cache and must not be
// used after Collect or Release has removed its entry.
const GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh, long long& uploads) {
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) return nullptr;
    Entry& e = entries_[mesh.get()];
    e.usedAt = ++calls_;
    // A new mesh can be allocated at the address of a destroyed one. The weak reference tells them
    // apart, where the key alone would return the old buffers.
    const bool same = !e.owner.expired() && e.owner.lock() == mesh;
    // The counts catch added or removed elements even if the version stayed the same; an edit that
    // keeps both counts is noticed through the version alone.
    if (!same || e.version != mesh->version || e.vertexCount != mesh->vertices.size() ||
        e.indexCount != mesh->triangles.size()) {
        PackMesh(*mesh, vertexScratch_, indexScratch_);
        UploadMesh(e.gpu, vertexScratch_, indexScratch_, false);
        e.owner = mesh;
        e.version = mesh->version;
        e.vertexCount = mesh->vertices.size();
        e.indexCount = mesh->triangles.size();
        ++uploads;
    }
    // When PackMesh rejected every triangle the result is null, but the entry stays current, so
    // the mesh is not packed again on the next call.
    return e.gpu.indexCount > 0 ? &e.gpu : nullptr;
}

void MeshCache::Collect() {
    // Counted in Get calls, so an idle renderer keeps its buffers.
    constexpr long long kUnused = 200000;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired() || calls_ - it->second.usedAt > kUnused) {
            DeleteMesh(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// With false no GL call is made and the bookkeeping alone is dropped, which suits a context that
// is already gone.
void MeshCache::Release(bool deleteObjects) {
    if (deleteObjects)
        for (auto& [k, e] : entries_) DeleteMesh(e.gpu);
    entries_.clear();
}

namespace {
bool PowerOfTwo(int n) {
    // n & (n - 1) clears the lowest set bit: 64 gives 0, while 96 gives 64.
    return n > 0 && (n & (n - 1)) == 0;
}

// The next level of a power-of-two picture: each pixel the mean of the 2 x 2 it covers (a side
// of 1 stays 1), each row pair averaged first and halves rounded up, as Mesa's own filter does,
// so pictures are the same to the bit on the software renderer.
void HalveInto(const std::vector<std::uint8_t>& src, int w, int h, std::vector<std::uint8_t>& dst) {
    const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
    dst.resize(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    for (int y = 0; y < nh; ++y) {
        // The clamp repeats the single row when h is 1, so the mean still takes four samples.
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < nw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const std::uint8_t* a = &src[(static_cast<size_t>(y0) * w + x0) * 4];
            const std::uint8_t* b = &src[(static_cast<size_t>(y0) * w + x1) * 4];
            const std::uint8_t* c = &src[(static_cast<size_t>(y1) * w + x0) * 4];
            const std::uint8_t* d = &src[(static_cast<size_t>(y1) * w + x1) * 4];
            std::uint8_t* o = &dst[(static_cast<size_t>(y) * nw + x) * 4];
            // Rounding happens in two stages: 10 and 11 above 0 and 0 give 11 and 0, then 6, where
            // a single division of the sum 21 by 4 would round to 5.
            for (int k = 0; k < 4; ++k)
                o[k] = static_cast<std::uint8_t>(
                    ((a[k] + b[k] + 1) / 2 + (c[k] + d[k] + 1) / 2 + 1) / 2);
        }
    }
}

// Leaves the new texture bound to the active unit, and TextureCache::Get relies on that to set
// anisotropy. With `mipmaps` set, `rgba` must hold w * h * 4 bytes, since the level loop copies
// them.
GLuint MakeTexture(int w, int h, const std::uint8_t* rgba, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Other sizes go to glGenerateMipmap, as a 2 x 2 filter would miss pixels: a width of 5 halves
    // to 2 and covers just four columns.
    if (mipmaps && PowerOfTwo(w) && PowerOfTwo(h)) {
        // Made here rather than by the GPU: a software GL spends more on its first mipmap
        // (setting up the filter) than all the levels of every picture take on the CPU.
        std::vector<std::uint8_t> level(rgba, rgba + static_cast<size_t>(w) * h * 4), next;
        // Runs down to 1 x 1, since a missing level would leave the texture incomplete for mipmap
        // filtering. A picture of 8 x 2 gets 4 x 1, 2 x 1 and 1 x 1 as levels 1 to 3.
        for (int i = 1; w > 1 || h > 1; ++i) {
            HalveInto(level, w, h, next);
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         next.data());
            level.swap(next);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps, so without this line the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}
}  // namespace

// A missing or empty texture yields the white pixel, so the caller always has something to bind.
GLuint TextureCache::Get(const std::shared_ptr<Texture2D>& texture, long long& uploads) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return White();
    Entry& e = entries_[texture.get()];
    const bool same = !e.owner.expired() && e.owner.lock() == texture;
    // Identity and size decide about an upload; the pixel contents are not compared.
    if (!same || e.width != texture->width() || e.height != texture->height()) {
        if (e.id) glDeleteTextures(1, &e.id);
        e.id = MakeTexture(texture->width(), texture->height(), texture->pixels().data(), true);
        // Negative means not asked yet, 0 means unsupported, and otherwise it is the driver's
        // limit. The extension string is thus searched once per context.
        if (anisotropy_ < 0.0f) {
            const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
            anisotropy_ = 0.0f;
            if (ext && std::strstr(ext, "GL_EXT_texture_filter_anisotropic"))
                glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy_);
        }
        // A setting of 16 on a driver that allows 8 gives 8. Without the extension the minimum is
        // at most 0, so its parameter is never set.
        const float aniso = std::min(SceneRenderer::maxAnisotropy, anisotropy_);
        if (aniso > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, aniso);
        e.owner = texture;
        e.width = texture->width();
        e.height = texture->height();
        ++uploads;
    }
    return e.id;
}

// Multiplying by white changes nothing, so untextured surfaces can use the same shader and show
// their plain colour.
GLuint TextureCache::White() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        white_ = MakeTexture(1, 1, px, false);
    }
    return white_;
}

GLuint TextureCache::FlatNormal() {
    if (!flatNormal_) {
        // The shader maps each byte to value * 2 - 1: 128 becomes about 0.004 and 255 becomes 1,
        // which leaves the surface normal practically unchanged.
        const std::uint8_t px[4] = {128, 128, 255, 255};
        flatNormal_ = MakeTexture(1, 1, px, false);
    }
    return flatNormal_;
}

// Unlike meshes, textures are not dropped for lack of use, only once their owner is gone.
void TextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Release(bool deleteObjects) {
    if (deleteObjects) {
        for (auto& [k, e] : entries_) glDeleteTextures(1, &e.id);
        if (white_) glDeleteTextures(1, &white_);
        if (flatNormal_) glDeleteTextures(1, &flatNormal_);
    }
    entries_.clear();
    // Zero ids make White and FlatNormal build their pixels anew, and the negative limit makes the
    // next upload query the driver again, which may be a different context.
    white_ = flatNormal_ = 0;
    anisotropy_ = -1.0f;
}

void StreamBuffer::Upload(const std::vector<std::uint8_t>& vertices,
                          const std::vector<std::uint32_t>& indices) {
    // Each call replaces the whole contents but keeps the same vertex array and buffers, and gives
    // the mesh a new generation.
    UploadMesh(gpu, vertices, indices, true);
}

void StreamBuffer::Release(bool deleteObjects) {
    if (deleteObjects)
        DeleteMesh(gpu);
    else
        gpu = GpuMesh{};
}

}  // namespace engine::gl
