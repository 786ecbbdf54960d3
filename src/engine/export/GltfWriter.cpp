/*
 * Turns an ExportModel into a glTF 2.0 document, packed as one binary file or as JSON text with
 * the bytes embedded in base64. A Builder converts the parts first, and each mesh appends its
 * materials, pictures, accessors and buffer views to shared lists and its bytes to `bin`; the
 * nodes follow. Entries refer to each other by position in those lists, so the lists may only
 * grow. The callers add the "buffers" entry after Build, when the size of `bin` is known. Points,
 * normals and rotations are mirrored in Z on the way, and triangle corners are swapped to match.
 */
#include "engine/export/GltfWriter.h"

#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/export/ExportSurface.h"
#include "engine/export/RightHanded.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

using json = nlohmann::ordered_json;

// Codes fixed by glTF, the same as OpenGL's. Each must agree with the C++ type of the bytes it
// describes.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

json Vec(const Vector3& v) {
    return json::array({v.x, v.y, v.z});
}

// Serves one export: the lists and `bin` pile up, and Build moves the lists out, so it can run
// once per object. The model is held by reference and must outlive the builder.
class Builder {
  public:
    // The bytes of buffer 0. They are only appended to, which keeps the offsets already written
    // into views valid.
    std::vector<std::uint8_t> bin;

    explicit Builder(const ExportModel& model) : model_(model) {}

    // Part i becomes mesh i and node i stays node i, so the indices in the model can be copied
    // into the document unchanged.
    json Build() {
        for (const ExportPart& part : model_.parts) meshes_.push_back(MeshOf(part));
        json nodes = json::array();
        for (const ExportNode& n : model_.nodes) nodes.push_back(NodeOf(n));
        json doc;
        doc["asset"] = {{"version", "2.0"}, {"generator", "Vexlo Home Planner"}};
        doc["scene"] = 0;
        json scene = json::object();
        if (!model_.roots.empty()) scene["nodes"] = model_.roots;
        doc["scenes"] = json::array({scene});
        Put(doc, "nodes", nodes);
        Put(doc, "meshes", meshes_);
        Put(doc, "materials", materials_);
        // All textures share this one sampler, index 0. The test must come before the images are
        // moved into the document below.
        if (!images_.empty())
            doc["samplers"] = json::array(
                {{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}});
        Put(doc, "textures", textures_);
        Put(doc, "images", images_);
        Put(doc, "accessors", accessors_);
        Put(doc, "bufferViews", views_);
        return doc;
    }

  private:
    const ExportModel& model_;
    json meshes_ = json::array(), materials_ = json::array(), textures_ = json::array(),
         images_ = json::array(), accessors_ = json::array(), views_ = json::array();
    std::map<const Texture2D*, int> textureIndex_;
    std::map<std::pair<const Material*, bool>, int> materialIndex_;

    // glTF does not allow empty arrays, so a list without entries is left out altogether.
    static void Put(json& doc, const char* key, json& array) {
        if (!array.empty()) doc[key] = std::move(array);
    }

    // Every view starts on a 4-byte boundary, as accessors of floats and indices need.
    int View(const void* data, size_t bytes, int target) {
        while (bin.size() % 4 != 0) bin.push_back(0);
        // The offset is read after the padding and before the bytes go in: with 6 bytes in `bin`,
        // two zeros are added and the view starts at 8.
        json view = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}};
        // A target of 0 means none, as for pictures, which are not vertex or index data.
        if (target) view["target"] = target;
        const auto* p = static_cast<const std::uint8_t*>(data);
        bin.insert(bin.end(), p, p + bytes);
        views_.push_back(std::move(view));
        return static_cast<int>(views_.size()) - 1;
    }

    int Accessor(json accessor) {
        accessors_.push_back(std::move(accessor));
        return static_cast<int>(accessors_.size()) - 1;
    }

    // `data` is flat: 12 floats with 3 components make a count of 4. `bounds` reads triples and
    // starts from the first, so it goes with 3 components and at least one vertex; glTF demands
    // min and max for positions.
    int FloatAccessor(const std::vector<float>& data, int components, const char* type,
                      bool bounds) {
        const size_t count = data.size() / components;
        json a = {{"bufferView", View(data.data(), data.size() * sizeof(float), kArrayBuffer)},
                  {"componentType", kFloat},
                  {"count", count},
                  {"type", type}};
        if (bounds) {
            Vector3 lo(data[0], data[1], data[2]), hi = lo;
            for (size_t i = 0; i < count; ++i) {
                const Vector3 v(data[i * 3], data[i * 3 + 1], data[i * 3 + 2]);
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            a["min"] = Vec(lo);
            a["max"] = Vec(hi);
        }
        return Accessor(std::move(a));
    }

    template <class Index>
    int IndexAccessor(const std::vector<int>& triangles, int componentType) {
        // Two corners swapped: the mirror would otherwise turn every face inside out.
        std::vector<Index> out(triangles.size());
        // A triangle 4 5 6 is written as 4 6 5.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            out[t] = static_cast<Index>(triangles[t]);
            out[t + 1] = static_cast<Index>(triangles[t + 2]);
            out[t + 2] = static_cast<Index>(triangles[t + 1]);
        }
        const int view = View(out.data(), out.size() * sizeof(Index), kElementArrayBuffer);
        return Accessor({{"bufferView", view},
                         {"componentType", componentType},
                         {"count", out.size()},
                         {"type", "SCALAR"}});
    }

    // Each picture is encoded once per export, found again by its address. Images and textures are
    // added in pairs, so the newest image is the source of the newest texture.
    int TextureOf(const Texture2D& picture) {
        auto it = textureIndex_.find(&picture);
        if (it != textureIndex_.end()) return it->second;
        int index = -1;
        std::vector<std::uint8_t> png = picture.EncodeToPNG();
        if (!png.empty()) {
            const int view = View(png.data(), png.size(), 0);
            json image = {{"bufferView", view}, {"mimeType", "image/png"}};
            if (!picture.name.empty()) image["name"] = picture.name;
            images_.push_back(std::move(image));
            textures_.push_back({{"sampler", 0}, {"source", images_.size() - 1}});
            index = static_cast<int>(textures_.size()) - 1;
        }
        // A failed encoding is remembered as -1 too, so it is not tried again for the next mesh.
        textureIndex_.emplace(&picture, index);
        return index;
    }

    // `textured` is part of the key because one material may be used by a mesh with texture
    // coordinates and by one without; that gives two entries, one with the picture and one with
    // the plain colour. A null material is a key like the others.
    int MaterialOf(const Material* material, const ExportSurface& surface, bool textured) {
        auto key = std::make_pair(material, textured);
        auto it = materialIndex_.find(key);
        if (it != materialIndex_.end()) return it->second;
        const Color c = surface.linearColor;
        json pbr = {{"baseColorFactor", {c.r, c.g, c.b, c.a}},
                    {"metallicFactor", 0.0},
                    {"roughnessFactor", surface.transparent ? 0.1 : 0.9}};
        // If the picture could not be encoded, the material keeps its colour alone.
        if (textured)
            if (int t = TextureOf(*surface.texture); t >= 0)
                pbr["baseColorTexture"] = {{"index", t}};
        json m = {{"name", surface.name}, {"pbrMetallicRoughness", std::move(pbr)}};
        if (surface.transparent) m["alphaMode"] = "BLEND";
        materials_.push_back(std::move(m));
        const int index = static_cast<int>(materials_.size()) - 1;
        materialIndex_.emplace(key, index);
        return index;
    }

    json MeshOf(const ExportPart& part) {
        const Mesh& mesh = *part.mesh;
        const size_t count = mesh.vertices.size();
        const ExportSurface surface = ExportSurface::Of(part.material.get());
        // Texture coordinates are usable only with one per vertex; otherwise the mesh is exported
        // in plain colour.
        const bool textured = surface.texture && mesh.uv.size() == count;

        std::vector<float> positions(count * 3), normals(count * 3);
        for (size_t i = 0; i < count; ++i) {
            const Vector3 p = MirrorZ(mesh.vertices[i]);
            // Relies on Vector3 being three floats without padding.
            std::memcpy(&positions[i * 3], &p, sizeof p);
        }
        const std::vector<Vector3>* source = &mesh.normals;
        // Declared outside the branch because `source` may point into it until the normals are
        // written. The work is done on a copy since the mesh is const and shared, and in the
        // engine's own frame, with the original corner order; the mirror comes afterwards.
        Mesh smooth;
        if (mesh.normals.size() != count) {
            smooth.vertices = mesh.vertices;
            smooth.triangles = mesh.triangles;
            smooth.RecalculateNormals();
            source = &smooth.normals;
        }
        for (size_t i = 0; i < count; ++i) {
            Vector3 n = (*source)[i];
            const float length = Magnitude(n);
            // Unit length is required; a vertex no triangle uses has none to give.
            n = std::isfinite(length) && length > 1e-6f ? MirrorZ(n / length) : Vec3::up;
            std::memcpy(&normals[i * 3], &n, sizeof n);
        }
        json attributes = {{"POSITION", FloatAccessor(positions, 3, "VEC3", true)},
                           {"NORMAL", FloatAccessor(normals, 3, "VEC3", false)}};
        if (textured) {
            // The tiling is baked in; glTF puts v = 0 at the top of a picture, we at the bottom.
            std::vector<float> uv(count * 2);
            for (size_t i = 0; i < count; ++i) {
                // Tiling first, then the flip, as the order matters: v = 0.2 with scale 1.5 gives
                // 0.3 and then 0.7, while flipping first would give 1.2.
                const Vector2 t = mesh.uv[i] * surface.scale + surface.offset;
                uv[i * 2] = t.x;
                uv[i * 2 + 1] = 1.0f - t.y;
            }
            attributes["TEXCOORD_0"] = FloatAccessor(uv, 2, "VEC2", false);
        }
        // 0xFFFF would read as a primitive restart.
        const int indices = count < 0xFFFF
                                ? IndexAccessor<std::uint16_t>(mesh.triangles, kUnsignedShort)
                                : IndexAccessor<std::uint32_t>(mesh.triangles, kUnsignedInt);
        json primitive = {{"attributes", std::move(attributes)},
                          {"indices", indices},
                          {"material", MaterialOf(part.material.get(), surface, textured)},
                          {"mode", 4}};
        json m = {{"primitives", json::array({std::move(primitive)})}};
        if (!mesh.name.empty()) m["name"] = mesh.name;
        return m;
    }

    // Writes the local placement, as glTF keeps the hierarchy, and leaves out values equal to
    // glTF's defaults. Scale has no sign to mirror and is copied.
    static json NodeOf(const ExportNode& n) {
        json node = {{"name", n.name}};
        if (!n.children.empty()) node["children"] = n.children;
        if (n.part >= 0) node["mesh"] = n.part;
        const Vector3 t = MirrorZ(n.position);
        if (t != Vector3(0.0f)) node["translation"] = Vec(t);
        // glTF wants a unit quaternion, in the order x, y, z, w, while the constructor used below
        // takes w first.
        const Quaternion q = glm::normalize(MirrorZ(n.rotation));
        if (q != Quaternion(1.0f, 0.0f, 0.0f, 0.0f))
            node["rotation"] = json::array({q.x, q.y, q.z, q.w});
        if (n.scale != Vector3(1.0f)) node["scale"] = Vec(n.scale);
        return node;
    }
};

std::string Dump(const json& doc) {
    // Names typed by users may hold bytes that are not UTF-8; they must not stop the export.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Three bytes become four digits of six bits each: "Man" gives "TWFu".
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int s : {18, 12, 6, 0}) out.push_back(digits[(v >> s) & 63]);
    }
    // One byte left over gives two digits and "==", so "M" becomes "TQ=="; two bytes give three
    // digits and one "=".
    if (i < bytes.size()) {
        const unsigned v = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0);
        out.push_back(digits[(v >> 18) & 63]);
        out.push_back(digits[(v >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// Low byte first on any machine, as the binary format requires: 2 is written as 02 00 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

}  // namespace

// Lays out a 12-byte header, the JSON chunk and, if there are any bytes, the binary chunk; each
// chunk has an 8-byte header of length and type.
std::vector<std::uint8_t> GltfWriter::Glb(const ExportModel& model) {
    Builder b(model);
    json doc = b.Build();
    if (!b.bin.empty()) {
        while (b.bin.size() % 4 != 0) b.bin.push_back(0);
        // The length is taken after padding and before the JSON is turned into text, because the
        // text contains it.
        doc["buffers"] = json::array({{{"byteLength", b.bin.size()}}});
    }
    // Chunks must end on a 4-byte boundary. JSON is filled with spaces, which a parser skips, and
    // its length below includes them.
    std::string text = Dump(doc);
    while (text.size() % 4 != 0) text.push_back(' ');
    std::vector<std::uint8_t> out;
    // With 400 bytes of text and 96 of data this is 12 + 8 + 400 + 8 + 96 = 524; without data it
    // is 420. It must equal what is appended below, since the header states it.
    const size_t total = 12 + 8 + text.size() + (b.bin.empty() ? 0 : 8 + b.bin.size());
    out.reserve(total);
    PutU32(out, 0x46546C67);  // "glTF"
    PutU32(out, 2);
    PutU32(out, static_cast<std::uint32_t>(total));
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    PutU32(out, 0x4E4F534A);  // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    if (!b.bin.empty()) {
        PutU32(out, static_cast<std::uint32_t>(b.bin.size()));
        PutU32(out, 0x004E4942);  // "BIN"
        out.insert(out.end(), b.bin.begin(), b.bin.end());
    }
    return out;
}

// Needs no second file, as the buffer travels in a data URI, at the price of about a third more
// bytes. A model without data gets no "buffers" entry.
std::string GltfWriter::Gltf(const ExportModel& model) {
    Builder b(model);
    json doc = b.Build();
    if (!b.bin.empty())
        doc["buffers"] =
            json::array({{{"byteLength", b.bin.size()},
                          {"uri", "data:application/octet-stream;base64," + Base64(b.bin)}}});
    return Dump(doc);
}

}  // namespace engine
