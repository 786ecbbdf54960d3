/*
 * Checks the meshes a line renderer builds from its points, and the bounds of text labels. The
 * line tests set the points and options on a component, call BuildMesh with an eye position, and
 * then examine triangle counts, extents, texture coordinates and facing. Several of them fix the
 * alignment to Up, where the ribbon lies flat and the eye can be passed as zero. The label test
 * needs an installed font and skips itself without one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextLabel.h"

using namespace engine;

namespace {

class RenderLine : public ::testing::Test {
  protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }

    LineRenderer* Line(std::vector<Vector3> points) {
        auto* l = GameObject::Create("line")->AddComponent<LineRenderer>();
        l->positions = std::move(points);
        return l;
    }
};

// Every triangle's front (cross(b - a, c - a)) must face `towards` (from its centre).
void ExpectFacing(const Mesh& m, const std::function<Vector3(const Vector3&)>& towards) {
    // The triangle indices are read in threes, and the winding order decides which side is the
    // front.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]],
                      c = m.vertices[m.triangles[i + 2]];
        const Vector3 n = Cross(b - a, c - a);
        // A triangle with next to no area has no usable normal, so its facing cannot be judged.
        if (SqrMagnitude(n) < 1e-12f) continue;
        EXPECT_GT(Dot(n, towards((a + b + c) / 3.0f)), 0.0f) << "triangle " << i / 3;
    }
}

}  // namespace

TEST_F(RenderLine, RibbonHasTheWidthAndFacesTheViewerOrUp) {
    LineRenderer* l = Line({{0, 0, 0}, {4, 0, 0}});
    l->SetWidth(0.5f, 0.5f);
    l->widthMultiplier = 0.5f;  // 0.25 across
    Mesh m;
    const Vector3 eye(2, 3, -4);
    l->BuildMesh(m, eye);
    ASSERT_EQ(m.triangleCount(), 2);
    EXPECT_NEAR(m.bounds.size().x, 4.0f, 1e-4f);
    // Across the line, in the plane facing the eye: 0.25 wide in total.
    const Vector3 side = Normalized(Cross(Normalized(eye - Vector3(2, 0, 0)), Vec3::right));
    float lo = 1e9f, hi = -1e9f;
    for (const Vector3& v : m.vertices) {
        lo = std::min(lo, Dot(v, side));
        hi = std::max(hi, Dot(v, side));
    }
    EXPECT_NEAR(hi - lo, 0.25f, 1e-4f);
    ExpectFacing(m, [&](const Vector3& p) { return eye - p; });

    l->alignment = LineAlignment::Up;
    l->BuildMesh(m, eye);
    // With Up alignment the ribbon lies in the ground plane: no height, and its width runs along
    // z.
    EXPECT_NEAR(m.bounds.size().y, 0.0f, 1e-5f);
    EXPECT_NEAR(m.bounds.size().z, 0.25f, 1e-4f);
    ExpectFacing(m, [](const Vector3&) { return Vec3::up; });
}

TEST_F(RenderLine, TiledTextureRunsInWorldUnitsAndStretchedOnce) {
    LineRenderer* l = Line({{0, 0, 0}, {3, 0, 0}, {3, 0, 2}});
    l->alignment = LineAlignment::Up;
    Mesh m;
    struct Case {
        LineTextureMode mode;
        // The two segments are 3 and 2 long, so tiling ends at u = 5, while stretching ends at 1
        // whatever the length.
        float endU;
    } cases[] = {{LineTextureMode::Tile, 5.0f}, {LineTextureMode::Stretch, 1.0f}};
    for (const Case& c : cases) {
        l->textureMode = c.mode;
        l->BuildMesh(m, {});
        float maxU = 0.0f;
        for (const Vector2& uv : m.uv) maxU = std::max(maxU, uv.x);
        EXPECT_NEAR(maxU, c.endU, 1e-4f);
    }
}

TEST_F(RenderLine, JoinsCapsAndLoopsAddGeometryAndLocalPointsFollowTheObject) {
    LineRenderer* l = Line({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}});
    l->alignment = LineAlignment::Up;
    Mesh sharp, round, capped, looped;
    l->BuildMesh(sharp, {});
    EXPECT_EQ(sharp.triangleCount(), 4);
    l->numCornerVertices = 6;
    l->BuildMesh(round, {});
    // The line has one inner corner, which gains two triangles per corner vertex: 4 + 12 = 16.
    EXPECT_EQ(round.triangleCount(), 4 + 2 * 6);
    l->numCapVertices = 6;
    l->BuildMesh(capped, {});
    // Each of the two ends gains one triangle more than its six cap vertices, 14 together, for 30
    // in all.
    EXPECT_EQ(capped.triangleCount(), 4 + 2 * 6 + 2 * 7);
    // Round caps reach (nearly: the arc is a polygon) half a width beyond the ends.
    EXPECT_NEAR(capped.bounds.min().x, -0.5f, 0.02f);
    ExpectFacing(capped, [](const Vector3&) { return Vec3::up; });
    l->loop = true;
    // With corners and caps off, the count shows the closing segment alone: three segments of two
    // triangles.
    l->numCornerVertices = l->numCapVertices = 0;
    l->BuildMesh(looped, {});
    EXPECT_EQ(looped.triangleCount(), 6);

    // Fewer than two distinct points: nothing (a zero-length opening line).
    l->positions = {{1, 0, 1}, {1, 0, 1}};
    // The mesh still holds the loop's six triangles, so this also shows that BuildMesh clears old
    // contents when it has nothing to draw.
    l->BuildMesh(looped, {});
    EXPECT_TRUE(looped.empty());

    l->useWorldSpace = false;
    l->positions = {{0, 0, 0}, {1, 0, 0}};
    l->transform()->SetPosition({10, 0, 0});
    l->BuildMesh(looped, {});
    // The local midpoint is at x = 0.5 and the object at 10. The built mesh and bounds() must both
    // apply the transform, or they would disagree about where the line is.
    EXPECT_NEAR(looped.bounds.center.x, 10.5f, 1e-4f);
    EXPECT_NEAR(l->bounds().center.x, 10.5f, 1e-4f);
}

TEST_F(RenderLine, LabelBoundsFollowTextSizeAndAlignment) {
    auto* label = GameObject::Create("label")->AddComponent<TextLabel>();
    label->text = "3.50m";
    label->fontSize = 0.5f;
    const Bounds centred = label->bounds();
    // Without a font the text has no extent, and the size checks below would fail for a reason
    // unrelated to the label.
    if (centred.size().x == 0.0f) GTEST_SKIP() << "font not installed";
    EXPECT_NEAR(centred.center.x, 0.0f, 0.02f);
    EXPECT_GT(centred.size().x, 1.0f);  // five characters, about half as wide as high
    EXPECT_LT(centred.size().x, 2.5f);
    label->alignment = TextAlignment::Left;
    EXPECT_NEAR(label->bounds().min().x, 0.0f, 1e-4f);
    label->text = "3.50m\n12.00m";
    // A second line nearly doubles the height; 1.8 leaves room for spacing that is not exactly one
    // line's height.
    EXPECT_GT(label->bounds().size().y, centred.size().y * 1.8f);
}
