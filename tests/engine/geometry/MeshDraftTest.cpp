/*
 * Checks the mesh builder's geometry: corner order, normals, merging, transforms and the
 * ready-made shapes. The recurring rule is that the winding of a triangle and its stored vertex
 * normals agree, so the tests compute the cross product of the corners and compare it with the
 * expected direction or the stored normal. The geotest helpers look at winding alone and never at
 * stored normals, which is why the two are often checked side by side.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GeometryTestUtil.h"
#include "engine/geometry/MeshDraft.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MeshDraftTest, QuadKeepsCornerOrderAndFacesItsComputedNormal) {
    MeshDraft d;
    // The floor of the winding rule: seen from above (normal up).
    d.AddQuad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0});
    ASSERT_EQ(d.vertexCount(), 4);
    // Both triangles share the diagonal from corner 0 to corner 2 and run the same way round.
    EXPECT_EQ(d.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    for (const auto& n : d.normals) ExpectNear(n, {0, 1, 0});
    EXPECT_EQ(d.uv.size(), 4u);
    EXPECT_EQ(d.colors, std::vector<Color>(4, Color::white()));
    // A 1 mm quad still gets its normal.
    MeshDraft tiny;
    // The cross product of these edges is only 0.000001 long, so a coarse cutoff for degenerate
    // faces would wrongly zero the normal.
    tiny.AddQuad({0, 0, 0}, {0, 0, 0.001f}, {0.001f, 0, 0.001f}, {0.001f, 0, 0});
    ExpectNear(tiny.normals[0], {0, 1, 0});
    // Degenerate: zero normal, no NaN.
    MeshDraft flat;
    // The four corners lie on one line, so the cross product is zero and dividing by its length
    // would give NaN.
    flat.AddQuad({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0});
    ExpectNear(flat.normals[0], {0, 0, 0});
}

TEST(MeshDraftTest, FlipsReverseWindingAndOrNormals) {
    MeshDraft d;
    d.AddQuad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0});
    MeshDraft faces = d, tris = d, norms = d;
    faces.FlipFaces();
    tris.FlipTriangles();
    norms.FlipNormals();
    EXPECT_EQ(faces.vertices, d.vertices);
    // FlipFaces turns winding and normals together. The other two turn one each and leave winding
    // and normals opposed, as the remaining checks show.
    EXPECT_TRUE(geotest::AllFace(faces, {0, -1, 0}));
    ExpectNear(faces.normals[2], {0, -1, 0});
    EXPECT_TRUE(geotest::AllFace(tris, {0, -1, 0}));
    ExpectNear(tris.normals[2], {0, 1, 0});
    EXPECT_TRUE(geotest::AllFace(norms, {0, 1, 0}));
    ExpectNear(norms.normals[2], {0, -1, 0});
}

TEST(MeshDraftTest, AddConcatenatesAfterOwnVerticesAndKeepsName) {
    MeshDraft a("A");
    a.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    MeshDraft b("B");
    b.AddQuad({0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}).Paint(Color::red());
    a.Add(b);
    EXPECT_EQ(a.name, "A");
    ASSERT_EQ(a.vertexCount(), 7);
    EXPECT_EQ(a.vertices[3], b.vertices[0]);
    // The quad's indices 0, 1, 2, 0, 2, 3 move up by the three vertices already present and become
    // 3, 4, 5, 3, 5, 6.
    EXPECT_EQ(a.triangles, (std::vector<int>{0, 1, 2, 3, 4, 5, 3, 5, 6}));
    EXPECT_EQ(a.colors[0], Color::white());
    EXPECT_EQ(a.colors[6], Color::red());
    // Adding a draft to itself reads from the lists being extended, so the offset and the amount
    // to copy must come from the state before the call.
    a.Add(a);
    EXPECT_EQ(a.vertexCount(), 14);
    // Entry 9 is the first index of the second copy: 0 shifted by the 7 earlier vertices.
    EXPECT_EQ(a.triangles[9], 7);
    a.Add(MeshDraft());
    EXPECT_EQ(a.vertexCount(), 14);
}

TEST(MeshDraftTest, TransformsMoveVerticesAndTurnNormals) {
    MeshDraft d = MeshDraft::Quad({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    d.Rotate(AngleAxis(90, Vec3::right)).Move({0, 2, 0});
    // Normals turn with the vertices, so the faces still look along them.
    ExpectNear(d.normals[0], Normalized(AngleAxis(90, Vec3::right) * Vec3::up));
    EXPECT_TRUE(geotest::AllFace(d, d.normals[0]));
    // Vertex 0 lies at the origin, so the rotation leaves it there and the move lifts it to 2. In
    // the reverse order the rotation would have swung it down to y = 0.
    EXPECT_NEAR(d.vertices[0].y, 2.0f, 1e-6f);
    // A mirror keeps every face's front on its normal's side.
    MeshDraft m = MeshDraft::Cube(1).Scale({-1, 2, 1});
    for (size_t i = 0; i < m.triangles.size(); i += 3) {
        const Vector3 f =
            ComputeTriangleNormal(m.vertices[m.triangles[i]], m.vertices[m.triangles[i + 1]],
                                  m.vertices[m.triangles[i + 2]]);
        ExpectNear(f, m.normals[m.triangles[i]]);
    }
}

// Each primitive: closed surfaces face outwards and vertex normals agree with the faces.
TEST(MeshDraftTest, PrimitivesFaceOutwards) {
    struct Row {
        const char* name;
        std::function<MeshDraft()> make;
        int vertices, triangles;  // -1: not checked
    };
    // The counts follow from the grids. The sphere has 11 * 11 = 121 vertices and 10 * 10 * 2 - 20
    // = 180 triangles, as each pole row has one per segment. The unusable counts give 12 and 6,
    // which fits 3 segments and 2 rings. Seven cylinder segments give 14 side triangles and 7 per
    // cap, and a single one is raised to 3, giving 12.
    const Row rows[] = {
        {"cube", [] { return MeshDraft::Cube(2); }, 24, 12},
        {"box", [] { return MeshDraft::Hexahedron(1, 2, 3); }, 24, 12},
        {"sphere", [] { return MeshDraft::Sphere(0.5f, 10, 10); }, 121, 180},
        {"sphere degenerate counts", [] { return MeshDraft::Sphere(1, 0, -4); }, 12, 6},
        {"cylinder", [] { return MeshDraft::Cylinder(0.3f, 7, 2); }, 32, 28},
        {"cylinder one segment", [] { return MeshDraft::Cylinder(1, 1, 1); }, -1, 12},
        {"zero cube", [] { return MeshDraft::Cube(0); }, 24, 12},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MeshDraft d = r.make();
        if (r.vertices >= 0) {
            EXPECT_EQ(d.vertexCount(), r.vertices);
        }
        EXPECT_EQ(d.triangleCount(), r.triangles);
        ASSERT_EQ(d.normals.size(), d.vertices.size());
        for (size_t i = 0; i < d.triangles.size(); i += 3) {
            const Vector3 a = d.vertices[d.triangles[i]], b = d.vertices[d.triangles[i + 1]],
                          c = d.vertices[d.triangles[i + 2]];
            const Vector3 f = glm::cross(b - a, c - a);
            // Triangles without area have no direction to test. This skips the whole zero cube,
            // for which just the counts matter.
            if (glm::dot(f, f) == 0.0f) continue;
            // Centred shapes: the face looks away from the origin and along its vertex normal.
            EXPECT_GT(glm::dot(f, a + b + c), 0.0f) << i;
            EXPECT_GT(glm::dot(f, d.normals[d.triangles[i]]), 0.0f) << i;
        }
    }
    // The cylinder stands on its axis along y, centred.
    MeshDraft c = MeshDraft::Cylinder(0.5f, 8, 2);
    // The limits start out reversed so that the first vertex replaces both.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Vector3& v : c.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    ExpectNear((lo + hi) * 0.5f, {0, 0, 0});
    // With 8 segments, corners fall on both the x and z axes, so the full diameter of 1 shows up
    // in each. A count such as 7 would fall short.
    ExpectNear(hi - lo, {1, 2, 1}, 1e-4f);
}

TEST(MeshDraftTest, QuadPrimitiveFacesCrossOfLengthAndWidth) {
    // Length cross width is (0, 0, 1) x (2, 0, 0) = (0, 2, 0), which points up. Swapping the two
    // arguments would make the floor face down.
    MeshDraft floor = MeshDraft::Quad({0, 0, 0}, {2, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(geotest::AllFace(floor, {0, 1, 0}));
    EXPECT_NEAR(geotest::FacingArea(floor, {0, 1, 0}), 2.0, 1e-6);
    EXPECT_EQ(floor.uv[2], Vector2(1, 1));
    MeshDraft wall = MeshDraft::Quad({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(geotest::AllFace(wall, {0, 0, -1}));
}

TEST(MeshDraftTest, FlatBandFacesOutOfAClockwiseRing) {
    // Clockwise seen from above (x right, z up).
    const std::vector<Vector3> ring = {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}};
    std::vector<Vector3> raised, grown;
    for (auto p : ring) raised.push_back(p + Vector3(0, 0.5f, 0));
    // Grows the 2 by 2 ring about its centre (1, 0, 1) to 3 by 3 at the same height.
    for (auto p : ring) grown.push_back((p - Vector3(1, 0, 1)) * 1.5f + Vector3(1, 0, 1));
    MeshDraft border = MeshDraft::FlatBand(ring, raised);
    EXPECT_EQ(border.vertexCount(), 16);
    for (size_t i = 0; i < border.triangles.size(); i += 3) {
        const Vector3 a = border.vertices[border.triangles[i]];
        // The raised band is upright, so a vector from the ring's centre to the corner tells
        // outside from inside.
        const Vector3 out = Vector3(a.x - 1, 0, a.z - 1);
        EXPECT_GT(glm::dot(border.normals[border.triangles[i]], out), 0.0f);
    }
    MeshDraft overhang = MeshDraft::FlatBand(ring, grown);
    EXPECT_TRUE(geotest::AllFace(overhang, {0, -1, 0}));
    // The flat band covers the 3 by 3 outline less the 2 by 2 hole and is seen from below, like
    // the underside of a roof's edge.
    EXPECT_NEAR(geotest::FacingArea(overhang, {0, -1, 0}), 9.0 - 4.0, 1e-4);
    // Empty, too short, unequal lengths.
    EXPECT_TRUE(MeshDraft::FlatBand({}, {}).empty());
    EXPECT_TRUE(MeshDraft::FlatBand(std::span(ring).first(1), std::span(raised).first(1)).empty());
    // The shorter list decides: three points make a closed ring of three quads, hence six
    // triangles.
    EXPECT_EQ(MeshDraft::FlatBand(ring, std::span(raised).first(3)).triangleCount(), 6);
}
