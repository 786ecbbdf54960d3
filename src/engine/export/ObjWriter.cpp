/*
 * Writes the nodes of a model into two texts in one pass: geometry into the OBJ, and a block into
 * the MTL when a material is first met. Positions are in world space, so a part used by several
 * nodes is written again for each of them. The materialName lambda ties the texts together by
 * giving both the same name.
 */
#include "engine/export/ObjWriter.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "engine/export/ExportSurface.h"
#include "engine/export/RightHanded.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// One line of the file holds one name: line breaks would start a new statement.
std::string OneLine(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out.empty() ? "Object" : out;
}

// MTL names end at the first blank.
std::string Token(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) c = '_';
    return out.empty() ? "Material" : out;
}

// Numbers go through to_chars, which ignores the locale and writes the shortest digits that read
// back as the same value, so no decimal comma can get into the files.
class Text {
  public:
    std::string s;
    Text& operator<<(const char* t) {
        s += t;
        return *this;
    }
    Text& operator<<(const std::string& t) {
        s += t;
        return *this;
    }
    Text& operator<<(float v) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, ec == std::errc() ? end : buf);
        return *this;
    }
    Text& operator<<(long v) {
        char buf[24];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, ec == std::errc() ? end : buf);
        return *this;
    }
};

}  // namespace

ObjWriter::Files ObjWriter::Write(const ExportModel& model, const std::string& mtlFileName) {
    Files files;
    Text obj, mtl;
    obj << "# Vexlo Home Planner\nmtllib " << OneLine(mtlFileName) << "\n";
    mtl << "# Vexlo Home Planner\n";
    std::map<const Material*, std::string> materialNames;
    std::set<std::string> taken;
    // Adds the MTL block on the first call for a material and returns the stored name afterwards.
    // The reference stays valid because a std::map does not move its elements when it grows.
    auto materialName = [&](const Material* material) -> const std::string& {
        auto it = materialNames.find(material);
        if (it != materialNames.end()) return it->second;
        const ExportSurface s = ExportSurface::Of(material);
        std::string name = Token(s.name);
        // Different materials may share a name, or become equal through Token: a second "Oak"
        // turns into "Oak_2", a third into "Oak_3".
        for (int n = 2; taken.count(name); ++n) name = Token(s.name) + "_" + std::to_string(n);
        taken.insert(name);
        const Color c = s.linearColor;
        mtl << "\nnewmtl " << name << "\nKa 0 0 0\nKd " << c.r << " " << c.g << " " << c.b
            << "\nKs 0.04 0.04 0.04\nNs 10\nillum 2\n";
        if (s.transparent) mtl << "d " << c.a << "\n";
        return materialNames.emplace(material, name).first->second;
    };

    // OBJ counts vertices from 1 through the whole file, not per object. After a first mesh of 4
    // vertices base is 5, so index 0 of the next mesh is written as 5.
    long base = 1;
    for (const ExportNode& node : model.nodes) {
        if (node.part < 0) continue;
        const ExportPart& part = model.parts[static_cast<size_t>(node.part)];
        const Mesh& mesh = *part.mesh;
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // with scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0). Lengths change, hence the
        // division below.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(node.world)));
        obj << "o " << OneLine(node.name) << "\n";
        for (const Vector3& v : mesh.vertices) {
            const Vector3 p = MirrorZ(MultiplyPoint3x4(node.world, v));
            obj << "v " << p.x << " " << p.y << " " << p.z << "\n";
        }
        // Every vertex gets a normal, so that normal and vertex numbers stay the same.
        Mesh smooth;
        const std::vector<Vector3>* normals = &mesh.normals;
        // The normals are computed on a copy, so the shared mesh stays as it is; the copy must
        // outlive the loop that reads through the pointer.
        if (mesh.normals.size() != mesh.vertices.size()) {
            smooth.vertices = mesh.vertices;
            smooth.triangles = mesh.triangles;
            smooth.RecalculateNormals();
            normals = &smooth.normals;
        }
        for (const Vector3& n : *normals) {
            Vector3 w = normalMatrix * n;
            const float length = Magnitude(w);
            // A flattened node has no usable inverse, so a length that is not finite or is near
            // zero falls back to up.
            w = std::isfinite(length) && length > 1e-6f ? MirrorZ(w / length) : Vec3::up;
            obj << "vn " << w.x << " " << w.y << " " << w.z << "\n";
        }
        obj << "usemtl " << materialName(part.material.get()) << "\n";
        // The mirror turns the winding around, and so does a mirroring object transform: two
        // of them cancel.
        const bool swap = glm::determinant(glm::mat3(node.world)) > 0.0f;
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const long a = base + mesh.triangles[t];
            long b = base + mesh.triangles[t + 1], c = base + mesh.triangles[t + 2];
            // For an unscaled node the determinant is 1 and the first triangle 1 2 3 goes out as 1
            // 3 2; a scale of (-1, 1, 1) gives -1 and keeps 1 2 3.
            if (swap) std::swap(b, c);
            obj << "f " << a << "//" << a << " " << b << "//" << b << " " << c << "//" << c << "\n";
        }
        base += static_cast<long>(mesh.vertices.size());
    }
    files.obj = std::move(obj.s);
    files.mtl = std::move(mtl.s);
    return files;
}

}  // namespace engine
