/*
 * Checks the meshes generated for a 2 x 2 area, 1 high with 0.2 thick walls. Make builds the area
 * and remembers its mesh filter, Generate fills that filter, and the tests read fixed ranges of
 * vertices from it, so they depend on the order in which the faces are written.
 */
#include <gtest/gtest.h>

#include "ProceduralTestUtil.h"
#include "building/MeshHolder.h"
#include "building/ProceduralArea.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

using namespace Corvane::Designer;
using engine::Application;
using engine::GameObject;
using engine::Vector3;

namespace {
class ProceduralAreaTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }

    ProceduralArea* Make(ProceduralArea::Type type) {
        auto* go = GameObject::Create("Area");
        holder = MeshHolder::Create("Walls", go->transform());
        return go->AddComponent<ProceduralArea>([&](ProceduralArea& a) {
            a.type = type;
            a.width = 2;
            a.depth = 2;
            a.height = 1;
            a.thickness = 0.2f;
            a.wallsMf = holder;
        });
    }
    // Belongs to the area made last, since each call of Make replaces it.
    engine::MeshFilter* holder = nullptr;
};
}  // namespace

// Inner ring looking in, outer ring looking out, the ring's top facing up at the wall height.
TEST_F(ProceduralAreaTest, RectangleIsARingOfWallsWithATop) {
    Make(ProceduralArea::Type::Rectangle)->Generate();
    const engine::Mesh& m = *holder->sharedMesh;
    EXPECT_EQ(m.name, "Walls");
    ASSERT_GT(m.vertexCount(), 32);
    // Quads 0 to 3 are the inner ring, 2 wide; quads 4 to 7 are the outer ring, 2 + 2 * 0.2 = 2.4
    // wide. At four vertices a quad, the top starts at vertex 32.
    for (int q = 0; q < 8; ++q) {
        const auto quad = proctest::BoundsOf(m.vertices, 4 * q, 4 * q + 4);
        const Vector3 n = m.normals[4 * q];
        // The area is centred on the origin, so a positive product with the quad's centre means
        // that the face looks away from the middle.
        const float outward = engine::Dot(n, Vector3(quad.center.x, 0, quad.center.z));
        const float width = std::max(quad.size().x, quad.size().z);
        EXPECT_NEAR(width, q < 4 ? 2.0f : 2.4f, 1e-4f) << q;
        EXPECT_NEAR(quad.size().y, 1.0f, 1e-5f) << q;
        EXPECT_EQ(outward > 0, q >= 4) << q;
    }
    engine::Mesh top = m;
    // Drops the six indices of each of the eight wall quads, leaving the top: 5.76 - 4 = 1.76.
    top.triangles.erase(top.triangles.begin(), top.triangles.begin() + 8 * 6);
    EXPECT_NEAR(proctest::FacingArea(top, {0, 1, 0}), 2.4 * 2.4 - 2.0 * 2.0, 1e-4);
    for (size_t v = 32; v < m.vertices.size(); ++v) EXPECT_FLOAT_EQ(m.vertices[v].y, 1.0f);
}

TEST_F(ProceduralAreaTest, CubeAndUnknownTypes) {
    Make(ProceduralArea::Type::Cube)->Generate();
    const engine::Mesh& m = *holder->sharedMesh;
    ASSERT_EQ(m.vertexCount(), 48);
    // The outer box comes first. It is wider by one thickness in all, 2 + 0.2 = 2.2, where the
    // rectangle adds one on each side.
    EXPECT_NEAR(proctest::BoundsOf(m.vertices, 0, 24).size().x, 2.2f, 1e-5f);
    EXPECT_NEAR(proctest::BoundsOf(m.vertices, 24).size().x, 2.0f, 1e-5f);
    // The inner cube is seen from inside: its +x face looks towards -x.
    int plusX = 0;
    for (int v = 24; v < 48; ++v) {
        // Corners at x = 1 also belong to neighbouring faces; the normal picks out the four
        // vertices of the +x face itself.
        if (m.vertices[v].x > 0.99f && m.normals[v].x != 0) {
            EXPECT_LT(m.normals[v].x, 0);
            ++plusX;
        }
    }
    EXPECT_EQ(plusX, 4);

    auto keep = holder->sharedMesh;
    ProceduralArea* odd = Make(static_cast<ProceduralArea::Type>(7));
    // Make has just put a new filter in holder, so the known mesh is set on it first; an unknown
    // type must leave that mesh in place.
    holder->sharedMesh = keep;
    odd->Generate();
    EXPECT_EQ(holder->sharedMesh, keep);
}
