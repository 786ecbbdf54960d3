/*
 * Checks the conversion between the editable mesh draft and the mesh used for rendering. A
 * painted, moved box goes to a mesh and back, and its arrays must return unchanged. The same box
 * is then converted by moving the draft in, which must not alter the result. Sparse and very large
 * input come last.
 */
#include <gtest/gtest.h>

#include "engine/geometry/MeshDraft.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshConversion.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST(MeshConversionTest, MeshRoundTripKeepsDataAndComputesBounds) {
    MeshDraft d = MeshDraft::Hexahedron(2, 4, 6).Move({1, 2, 3}).Paint(Color::blue());
    d.name = "Box";
    auto mesh = ToMesh(d);
    EXPECT_EQ(mesh->name, "Box");
    ExpectNear(mesh->bounds.center, {1, 2, 3});
    ExpectNear(mesh->bounds.size(), {2, 4, 6});
    EXPECT_EQ(mesh->indexFormat, IndexFormat::UInt16);
    MeshDraft back = FromMesh(*mesh);
    EXPECT_EQ(back.vertices, d.vertices);
    EXPECT_EQ(back.triangles, d.triangles);
    EXPECT_EQ(back.colors, d.colors);
    // Taking the draft's arrays over gives the same mesh as copying them.
    MeshDraft taken = d;
    auto moved = ToMesh(std::move(taken));
    EXPECT_EQ(moved->name, mesh->name);
    EXPECT_EQ(moved->vertices, mesh->vertices);
    EXPECT_EQ(moved->normals, mesh->normals);
    EXPECT_EQ(moved->uv, mesh->uv);
    EXPECT_EQ(moved->colors, mesh->colors);
    EXPECT_EQ(moved->triangles, mesh->triangles);
    ExpectNear(moved->bounds.size(), {2, 4, 6});
    // A mesh without the optional arrays still gives a consistent draft.
    Mesh bare;
    bare.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare.triangles = {0, 1, 2};
    MeshDraft fromBare = FromMesh(bare);
    // Missing normals and colours are filled up to one per vertex, so code that indexes them by
    // vertex stays in range.
    EXPECT_EQ(fromBare.normals.size(), 3u);
    EXPECT_EQ(fromBare.colors.size(), 3u);
    // Big meshes switch to 32-bit indices.
    MeshDraft big = MeshDraft::Sphere(1, 300, 300);
    // A 16-bit index reaches no further than 65,535, and a sphere of 300 by 300 has around 90,000
    // vertices.
    EXPECT_EQ(ToMesh(big)->indexFormat, IndexFormat::UInt32);
}
