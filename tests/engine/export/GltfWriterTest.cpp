/*
 * Exports small scenes to glTF and checks the result by reading it back. Most tests send a tree
 * through ModelCollector and GltfWriter, parse the bytes with the Glb reader and compare nodes,
 * accessors and materials with the scene they built. Geometry is judged in world space, by
 * multiplying out the file's own node transforms and comparing with the engine's result mirrored
 * in z. The last steps of the chain, such as index width, embedded pictures and the base64 form,
 * have tests of their own.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "ExportFixture.h"
#include "GlbReader.h"
#include "engine/export/GltfWriter.h"
#include "engine/export/ModelCollector.h"
#include "engine/export/RightHanded.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

class GltfWriterTest : public ExportFixture {
  protected:
    static Glb Export(const GameObject* root) {
        return Glb::Parse(GltfWriter::Glb(ModelCollector::Collect(root)));
    }

    // A node's world matrix read back from the file, the glTF way (right-handed T * R * S).
    static glm::mat4 WorldOf(const Glb& g, int node) {
        const auto& nodes = g.json["nodes"];
        glm::mat4 m(1.0f);
        // Climbs from the node to its root, putting each parent's matrix on the left. A root has
        // no parent, so n becomes -1 and the loop ends.
        for (int n = node; n >= 0;) {
            const auto& j = nodes[n];
            glm::mat4 local(1.0f);
            if (j.contains("translation"))
                local = glm::translate(
                    local, {j["translation"][0], j["translation"][1], j["translation"][2]});
            // The file stores a quaternion as x, y, z, w while this glm constructor takes w first,
            // hence index 3 at the front.
            if (j.contains("rotation"))
                local *= glm::mat4_cast(glm::quat(j["rotation"][3], j["rotation"][0],
                                                  j["rotation"][1], j["rotation"][2]));
            if (j.contains("scale"))
                local = glm::scale(local, {j["scale"][0], j["scale"][1], j["scale"][2]});
            m = local * m;
            // glTF nodes list their children but not their parent, so the parent is found by
            // searching the child lists of all nodes.
            int parent = -1;
            for (size_t i = 0; i < nodes.size(); ++i)
                for (int c : nodes[i].value("children", std::vector<int>{}))
                    if (c == n) parent = static_cast<int>(i);
            n = parent;
        }
        return m;
    }

    // The i-th triple of a flat accessor array: i = 2 reads elements 6, 7 and 8.
    static Vector3 At(const std::vector<float>& v, size_t i) {
        return {v[i * 3], v[i * 3 + 1], v[i * 3 + 2]};
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST_F(GltfWriterTest, PlacesEveryVertexInTheMirrorAndKeepsItsFrontFace) {
    GameObject* house = GameObject::Create("House");
    house->transform()->localPosition = {1, 0, 2};
    house->transform()->localRotation = Euler(0, 30, 0);
    GameObject* wall = Drawn("Wall", house->transform(), Triangle());
    // A tilted child with uneven scale under a turned parent makes the order of translation,
    // rotation and scale matter, so a swapped order would move the vertices.
    wall->transform()->localPosition = {0, 0.5f, 3};
    wall->transform()->localRotation = Euler(20, 90, 10);
    wall->transform()->localScale = {1, 2, 1};

    Glb g = Export(house);
    ASSERT_TRUE(g.ok) << g.error;
    const int node = g.Node("Wall");
    ASSERT_GE(node, 0);
    EXPECT_EQ(g.json["nodes"][g.Node("House")]["children"], std::vector<int>{node});
    const auto& primitive =
        g.json["meshes"][g.json["nodes"][node]["mesh"].get<int>()]["primitives"][0];
    const auto positions = g.Floats(primitive["attributes"]["POSITION"]);
    const auto normals = g.Floats(primitive["attributes"]["NORMAL"]);
    const auto indices = g.Floats(primitive["indices"]);
    ASSERT_EQ(indices.size(), 3u);

    const glm::mat4 world = WorldOf(g, node);
    const Matrix4x4 ours = wall->transform()->localToWorldMatrix();
    // Vertices are compared index by index, so the writer must keep their order. The change of
    // handedness may show only in the index list.
    for (size_t i = 0; i < 3; ++i)
        ExpectNear(Vector3(world * glm::vec4(At(positions, i), 1.0f)),
                   MirrorZ(MultiplyPoint3x4(ours, Triangle()->vertices[i])), "vertex position");

    // The side that faces us in the app faces us in the file: counter-clockwise corners and the
    // normal agree with the mirrored world normal.
    Vector3 p[3];
    // Here the corners are taken through the indices, because their order is what decides the
    // front side.
    for (int c = 0; c < 3; ++c)
        p[c] = Vector3(world * glm::vec4(At(positions, static_cast<size_t>(indices[c])), 1.0f));
    const Vector3 front = Normalized(Cross(p[1] - p[0], p[2] - p[0]));
    // The triangle's local normal is +z and the scale stretches only y, so rotation alone gives
    // the world normal in the engine.
    const Vector3 expected = MirrorZ(Normalized(wall->transform()->rotation() * Vec3::forward));
    ExpectNear(front, expected, "winding");
    // Normals need the inverse transpose: under uneven scale the plain matrix would tilt them off
    // the surface.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    ExpectNear(Normalized(normalMatrix * At(normals, 0)), expected, "normal");
}

TEST_F(GltfWriterTest, SharedMeshesAndMaterialsAppearOnceAndGlassBlends) {
    auto paint = std::make_shared<Material>("Paint");
    paint->color = Color(0.5f, 1.0f, 0.0f, 1.0f);
    auto glass = std::make_shared<Material>("Glass");
    glass->color = Color(1.0f, 1.0f, 1.0f, 0.35f);
    glass->renderMode = Material::RenderMode::Transparent;
    auto mesh = Triangle();
    GameObject* root = GameObject::Create("Root");
    // A and B agree in mesh and material and must share one glTF mesh. Pane uses the same geometry
    // but a different material, and since glTF names the material inside the mesh's primitive, it
    // needs a mesh entry of its own.
    Drawn("A", root->transform(), mesh, paint);
    Drawn("B", root->transform(), mesh, paint);
    Drawn("Pane", root->transform(), mesh, glass);

    Glb g = Export(root);
    ASSERT_TRUE(g.ok) << g.error;
    EXPECT_EQ(g.json["nodes"][g.Node("A")]["mesh"], g.json["nodes"][g.Node("B")]["mesh"]);
    EXPECT_NE(g.json["nodes"][g.Node("A")]["mesh"], g.json["nodes"][g.Node("Pane")]["mesh"]);
    ASSERT_EQ(g.json["materials"].size(), 2u);
    // Materials are expected in the order the tree first uses them: Paint at 0, Glass at 1.
    const auto& opaque = g.json["materials"][0];
    EXPECT_EQ(opaque["name"], "Paint");
    EXPECT_FALSE(opaque.contains("alphaMode"));
    const auto factor = opaque["pbrMetallicRoughness"]["baseColorFactor"];
    // The colour is converted from sRGB: ((0.5 + 0.055) / 1.055) ^ 2.4 is about 0.2140, while 1
    // stays 1.
    EXPECT_NEAR(factor[0].get<float>(), 0.2140f, 1e-3f) << "linear light, as glTF reads it";
    EXPECT_NEAR(factor[1].get<float>(), 1.0f, 1e-6f);
    const auto& pane = g.json["materials"][1];
    EXPECT_EQ(pane["alphaMode"], "BLEND");
    // Alpha is a coverage, not a light value, so it passes through unconverted.
    EXPECT_NEAR(pane["pbrMetallicRoughness"]["baseColorFactor"][3].get<float>(), 0.35f, 1e-6f);
    EXPECT_FALSE(g.json.contains("images"));
}

TEST_F(GltfWriterTest, PicturesAreEmbeddedWithTheirTilingBakedIn) {
    auto picture = std::make_shared<Texture2D>(4, 2);
    // One red corner in an otherwise untouched picture reveals a flip: if the rows were turned
    // over only once between writing and loading, red would come back at (0, 1).
    picture->SetPixel(0, 0, Color(1, 0, 0, 1));  // bottom left in our pictures
    auto brick = std::make_shared<Material>("Brick");
    brick->SetMainTexture(picture);
    brick->SetMainTextureScale({2, 3});
    brick->SetMainTextureOffset({0.5f, 0});
    auto bare = Triangle("NoUv");
    bare->uv.clear();
    GameObject* root = GameObject::Create("Root");
    Drawn("Wall", root->transform(), Triangle(), brick);
    Drawn("Cap", root->transform(), bare, brick);

    Glb g = Export(root);
    ASSERT_TRUE(g.ok) << g.error;
    // Wall and Cap use the same brick, yet the picture may be stored just once.
    ASSERT_EQ(g.json["images"].size(), 1u);
    const auto& image = g.json["images"][0];
    EXPECT_EQ(image["mimeType"], "image/png");
    const auto& view = g.json["bufferViews"][image["bufferView"].get<int>()];
    const size_t offset = view["byteOffset"], length = view["byteLength"];
    Texture2D back;
    ASSERT_TRUE(back.LoadImage(std::span<const std::uint8_t>(g.bin.data() + offset, length)));
    EXPECT_EQ(back.width(), 4);
    EXPECT_EQ(back.GetPixel(0, 0), Color(1, 0, 0, 1));

    auto primitiveOf = [&](const char* node) {
        return g.json["meshes"][g.json["nodes"][g.Node(node)]["mesh"].get<int>()]["primitives"][0];
    };
    const auto wall = primitiveOf("Wall");
    const auto uv = g.Floats(wall["attributes"]["TEXCOORD_0"]);
    // Our (1, 0) and (0, 1), tiled, with v counted from the top of the picture.
    EXPECT_FLOAT_EQ(uv[2], 2.5f);
    EXPECT_FLOAT_EQ(uv[3], 1.0f);
    EXPECT_FLOAT_EQ(uv[4], 0.5f);
    EXPECT_FLOAT_EQ(uv[5], -2.0f);
    const auto& textured = g.json["materials"][wall["material"].get<int>()];
    EXPECT_EQ(textured["pbrMetallicRoughness"]["baseColorTexture"]["index"], 0);
    // Without texture coordinates the picture cannot be placed: the colour alone is kept.
    const auto cap = primitiveOf("Cap");
    EXPECT_FALSE(cap["attributes"].contains("TEXCOORD_0"));
    // One engine material therefore ends up as two glTF materials, one with the texture for Wall
    // and one without it for Cap.
    EXPECT_FALSE(g.json["materials"][cap["material"].get<int>()]["pbrMetallicRoughness"].contains(
        "baseColorTexture"));
}

TEST_F(GltfWriterTest, IndicesWidenOnlyWhenSixteenBitsCannotHoldThem) {
    struct Row {
        int vertices;
        int componentType;
    };
    // 65535 is the primitive restart value of 16-bit indices.
    for (const Row row : {Row{3, 5123}, Row{65534, 5123}, Row{65535, 5125}, Row{70000, 5125}}) {
        SCOPED_TRACE(row.vertices);
        // SetUp runs once per test, not per row, so the previous row's scene is cleared by hand.
        Application::Reset();
        auto mesh = std::make_shared<Mesh>("Big");
        // All vertices sit at the origin except the second and the last. The one triangle uses the
        // first, second and last, so it has an area and reaches the highest index. The mesh is
        // given no normals, which leaves them to the export.
        mesh->vertices.assign(static_cast<size_t>(row.vertices), Vector3(0.0f));
        mesh->vertices[1] = {1, 0, 0};
        mesh->vertices.back() = {0, 1, 0};
        mesh->triangles = {0, 1, row.vertices - 1};
        Glb g = Export(Drawn("Big", nullptr, mesh));
        ASSERT_TRUE(g.ok) << g.error;
        const auto& primitive = g.json["meshes"][0]["primitives"][0];
        EXPECT_EQ(g.json["accessors"][primitive["indices"].get<int>()]["componentType"],
                  row.componentType);
        const auto indices = g.Floats(primitive["indices"]);
        // The last two corners are swapped to keep the front face after mirroring: {0, 1, 2} is
        // written as {0, 2, 1}.
        EXPECT_EQ(indices, (std::vector<float>{0, float(row.vertices - 1), 1}));
        // Normals must be unit length, also for vertices no triangle uses.
        const auto normals = g.Floats(primitive["attributes"]["NORMAL"]);
        // Vertex 2 belongs to the triangle in the row of three vertices and to no triangle in the
        // larger rows, so both cases are covered.
        EXPECT_FLOAT_EQ(glm::length(At(normals, 2)), 1.0f);
    }
}

TEST_F(GltfWriterTest, TheJsonFormCarriesTheSameBufferAsADataUri) {
    auto m = std::make_shared<Material>("Brick");
    m->SetMainTexture(std::make_shared<Texture2D>(3, 3));
    GameObject* root = Drawn("Wall", nullptr, Triangle(), m);
    // Both forms are written from this one model, so a difference between them can only come from
    // the writer.
    const ExportModel model = ModelCollector::Collect(root);
    Glb g = Glb::Parse(GltfWriter::Glb(model));
    ASSERT_TRUE(g.ok) << g.error;
    auto text = nlohmann::json::parse(GltfWriter::Gltf(model));
    const std::string uri = text["buffers"][0]["uri"];
    const std::string prefix = "data:application/octet-stream;base64,";
    ASSERT_EQ(uri.rfind(prefix, 0), 0u);
    // Decoded by hand: the writer's encoder must not be its own judge.
    std::vector<std::uint8_t> decoded;
    unsigned bits = 0;
    int count = 0;
    for (char c : uri.substr(prefix.size())) {
        // Padding marks the end of the data, and the bits left over at that point belong to no
        // byte.
        if (c == '=') break;
        const std::string digits =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        bits = bits << 6 | static_cast<unsigned>(digits.find(c));
        // Each digit adds 6 bits, and a byte is taken off the top as soon as 8 are waiting. Over
        // four digits count runs 6, 12 to 4, 10 to 2, 8 to 0, which yields three bytes. Older bits
        // stay in the accumulator but the cast to 8 bits drops them.
        if ((count += 6) >= 8) decoded.push_back(static_cast<std::uint8_t>(bits >> (count -= 8)));
    }
    // The binary chunk may end in up to three bytes of padding.
    ASSERT_EQ(decoded.size(), text["buffers"][0]["byteLength"].get<size_t>());
    // The subtraction is unsigned, so a binary chunk shorter than the decoded data wraps to a huge
    // number and fails here, before the resize could hide it.
    ASSERT_LE(g.bin.size() - decoded.size(), 3u);
    g.bin.resize(decoded.size());
    EXPECT_EQ(decoded, g.bin);
    // The buffer entries must differ, since just the JSON form carries a uri. Everything else has
    // to be identical.
    text.erase("buffers");
    g.json.erase("buffers");
    EXPECT_EQ(text, g.json);
}

TEST_F(GltfWriterTest, AnEmptyTreeGivesAnEmptyButWellFormedFile) {
    GameObject* root = GameObject::Create("Nothing");
    // A child group with nothing drawn below it must vanish as well, not only a lone root.
    GameObject::Create("Group", root->transform());
    Glb g = Export(root);
    ASSERT_TRUE(g.ok) << g.error;
    EXPECT_TRUE(g.bin.empty());
    EXPECT_EQ(g.json["asset"]["version"], "2.0");
    EXPECT_EQ(g.json["scenes"].size(), 1u);
    // glTF does not allow empty arrays, so the keys must be absent, not present with no entries.
    EXPECT_FALSE(g.json.contains("nodes"));
    EXPECT_FALSE(g.json.contains("buffers"));
}
