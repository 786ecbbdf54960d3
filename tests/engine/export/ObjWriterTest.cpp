/*
 * Checks the text that ObjWriter produces for geometry and materials. Each test collects a small
 * tree, writes it, and picks lines out of the .obj and .mtl text by their keyword. Vertices and
 * normals are parsed back and compared with the engine's world-space values mirrored in z, while
 * names and faces are compared as exact text.
 */
#include <sstream>

#include "ExportFixture.h"
#include "engine/export/ModelCollector.h"
#include "engine/export/ObjWriter.h"
#include "engine/export/RightHanded.h"

using namespace engine;

namespace {

using ObjWriterTest = ExportFixture;

// Returns the matching lines in file order. Prefixes need their trailing space where keywords
// overlap, as \"v \" would otherwise also catch the vn lines.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// Skips the keyword up to the first space and reads three numbers.
Vector3 Parse(const std::string& line) {
    std::istringstream in(line.substr(line.find(' ') + 1));
    Vector3 v;
    in >> v.x >> v.y >> v.z;
    return v;
}

}  // namespace

TEST_F(ObjWriterTest, WritesWorldVerticesInTheMirrorWithTheFrontFaceKept) {
    struct Row {
        const char* name;
        Vector3 scale;
        const char* face;
    };
    // A mirroring object turns the winding round once more, which undoes the swap.
    const Row rows[] = {{"plain", {1, 1, 1}, "f 1//1 3//3 2//2"},
                        {"mirrored object", {-1, 1, 1}, "f 1//1 2//2 3//3"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Application::Reset();
        GameObject* root = GameObject::Create("Root");
        root->transform()->localPosition = {0, 1, 2};
        root->transform()->localRotation = Euler(0, 90, 0);
        // A line break in a name would split the o line and leave the rest as a bogus statement,
        // so a space is expected in its place.
        GameObject* wall = Drawn("Wall\nof the hall", root->transform(), Triangle());
        wall->transform()->localScale = row.scale;

        const auto files = ObjWriter::Write(ModelCollector::Collect(root), "house.mtl");
        EXPECT_EQ(LinesStarting(files.obj, "mtllib"), std::vector<std::string>{"mtllib house.mtl"});
        EXPECT_EQ(LinesStarting(files.obj, "o "), std::vector<std::string>{"o Wall of the hall"});
        const auto v = LinesStarting(files.obj, "v ");
        ASSERT_EQ(v.size(), 3u);
        // The expected vertices are in world space because OBJ has no node transforms to carry the
        // placement.
        const Matrix4x4 world = wall->transform()->localToWorldMatrix();
        for (size_t i = 0; i < 3; ++i) {
            const Vector3 expected = MirrorZ(MultiplyPoint3x4(world, Triangle()->vertices[i]));
            EXPECT_LT(Distance(Parse(v[i]), expected), 1e-5f) << v[i];
        }
        const auto vn = LinesStarting(files.obj, "vn ");
        ASSERT_EQ(vn.size(), 3u);
        const Vector3 normal = MirrorZ(Normalized(
            Vector3(glm::transpose(glm::inverse(glm::mat3(world))) * Triangle()->normals[0])));
        EXPECT_LT(Distance(Parse(vn[0]), normal), 1e-5f) << vn[0];
        EXPECT_EQ(LinesStarting(files.obj, "f "), std::vector<std::string>{row.face});
    }
}

TEST_F(ObjWriterTest, MaterialsGetUniqueOneWordNamesAndGlassItsOpacity) {
    // Two separate materials share a name on purpose. Spaces become underscores, and the second
    // must get a suffix, or both objects would pick up the same definition.
    auto a = std::make_shared<Material>("Wall paint");
    auto b = std::make_shared<Material>("Wall paint");
    auto glass = std::make_shared<Material>("Glass");
    glass->color = Color(1, 1, 1, 0.35f);
    glass->renderMode = Material::RenderMode::Transparent;
    GameObject* root = GameObject::Create("Root");
    Drawn("A", root->transform(), Triangle(), a);
    Drawn("B", root->transform(), Triangle(), b);
    Drawn("C", root->transform(), Triangle(), glass);
    // No material is given here, which should bring in the Default entry.
    Drawn("D", root->transform(), Triangle());

    const auto files = ObjWriter::Write(ModelCollector::Collect(root), "m.mtl");
    EXPECT_EQ(LinesStarting(files.mtl, "newmtl"),
              (std::vector<std::string>{"newmtl Wall_paint", "newmtl Wall_paint_2", "newmtl Glass",
                                        "newmtl Default"}));
    EXPECT_EQ(LinesStarting(files.obj, "usemtl"),
              (std::vector<std::string>{"usemtl Wall_paint", "usemtl Wall_paint_2", "usemtl Glass",
                                        "usemtl Default"}));
    // Just one d line is expected, so opaque materials write none.
    EXPECT_EQ(LinesStarting(files.mtl, "d "), std::vector<std::string>{"d 0.35"});
    // Faces count vertices across objects, from 1.
    EXPECT_EQ(LinesStarting(files.obj, "f ").back(), "f 10//10 12//12 11//11");
}
