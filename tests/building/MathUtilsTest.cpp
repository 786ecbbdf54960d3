/*
 * Pins the results of the geometry helpers in MathUtils and of the small string, transform,
 * component, vector and dropdown extensions, with edge cases such as empty lists, repeated points
 * and null. The geometry tests are pure calls on small shapes, many of them driven by tables of
 * named rows. The transform and component tests need live game objects, so their fixture resets
 * the application around each one. Where a helper destroys objects, a Step must run before the
 * deferred destruction can be seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "building/ComponentExtensions.h"
#include "building/DropdownExtensions.h"
#include "building/MathUtils.h"
#include "building/StringExtensions.h"
#include "building/TransformExtensions.h"
#include "building/VectorExtensions.h"
#include "engine/core/Application.h"
#include "engine/physics/SphereCollider.h"

using Corvane::Maths::MathUtils;
using Corvane::Maths::PlanType;
using engine::Vector2;
using engine::Vector3;

namespace {
// Compares component by component with an absolute tolerance. A NaN in either vector fails, since
// no comparison with NaN holds.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// Both squares start at (0, 0), so one is not the plain reverse of the other: reversing this one
// gives a list that starts at (0, 1). Tests that expect a reversal therefore build it from the
// input.
const std::vector<Vector2> kCcwSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<Vector2> kCwSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
}  // namespace

// The plan names the two axes that are kept, in that order. Going back to 3D fills the third axis
// with 0, so a round trip loses that coordinate: (1, 2, 3) through XZ returns as (1, 0, 3).
TEST(MathUtilsTest, ConvertsBetweenPlansByTheTable) {
    const Vector3 p(1, 2, 3);
    EXPECT_EQ(MathUtils::ConvertVector3To2(p, PlanType::XY), Vector2(1, 2));
    EXPECT_EQ(MathUtils::ConvertVector3To2(p, PlanType::XZ), Vector2(1, 3));
    EXPECT_EQ(MathUtils::ConvertVector3To2(p, PlanType::YZ), Vector2(2, 3));
    EXPECT_EQ(MathUtils::ConvertVector2To3(Vector2(4, 5), PlanType::XY), Vector3(4, 5, 0));
    EXPECT_EQ(MathUtils::ConvertVector2To3(Vector2(4, 5), PlanType::XZ), Vector3(4, 0, 5));
    EXPECT_EQ(MathUtils::ConvertVector2To3(Vector2(4, 5), PlanType::YZ), Vector3(0, 4, 5));
    const std::vector<Vector3> list = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(MathUtils::ConvertVector3To2(list, PlanType::XZ),
              (std::vector<Vector2>{{1, 3}, {4, 6}}));
    EXPECT_TRUE(MathUtils::ConvertVector2To3(std::vector<Vector2>{}, PlanType::XZ).empty());
}

// A list judged clockwise comes back unchanged and any other comes back reversed. Lists with no
// clear winding, such as an empty one or two points, count as not clockwise.
TEST(MathUtilsTest, ClockwiseVoteKeepsOrReverses) {
    struct Row {
        const char* name;
        std::vector<Vector2> points;
        bool kept;
    };
    const Row rows[] = {
        {"empty", {}, false},
        {"one point", {{1, 1}}, false},
        {"two points always reversed", {{0, 0}, {1, 1}}, false},
        {"counter-clockwise square", kCcwSquare, false},
        {"clockwise square", kCwSquare, true},
        {"repeated points", {{0, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto out = MathUtils::GetClockwise(r.points);
        auto expected =
            r.kept ? r.points : std::vector<Vector2>(r.points.rbegin(), r.points.rend());
        EXPECT_EQ(out, expected);
        EXPECT_EQ(MathUtils::IsListClockwise(r.points), r.kept);
    }
    // The 3D form reads the points in the plan given.
    std::vector<Vector3> ccw3 = MathUtils::ConvertVector2To3(kCcwSquare, PlanType::XZ);
    auto cw3 = MathUtils::GetClockwise(ccw3, PlanType::XZ);
    EXPECT_EQ(cw3.front(), ccw3.back());
    // A second call changes nothing, because the list is already clockwise.
    EXPECT_EQ(MathUtils::GetClockwise(cw3, PlanType::XZ), cw3);
    // Two equal points make no turn, so this triple is not clockwise whatever the third point is.
    EXPECT_FALSE(MathUtils::IsClockwise({1, 1}, {1, 1}, {5, -3}));
}

TEST(MathUtilsTest, ExtrudeMakesABandOfQuadsNamedBorders) {
    auto band = MathUtils::Extrude(kCcwSquare, {0, 0, -1}, 0.2f, false);
    EXPECT_EQ(band.name, "Borders");
    // The outline is closed, so four points give four quads, the last one joining the end to the
    // start. Quads do not share vertices: 4 x 4 = 16 vertices and 4 x 2 = 8 triangles.
    EXPECT_EQ(band.vertexCount(), 16);
    EXPECT_EQ(band.triangleCount(), 8);
    // Made clockwise first (the reversed list): the first quad runs (0,1) -> (1,1).
    ExpectNear(band.vertices[0], {0, 1, 0});
    ExpectNear(band.vertices[1], {1, 1, 0});
    // The far side of the band is the near side moved by direction times depth: (0, 0, -1) x 0.2
    // gives z = -0.2.
    ExpectNear(band.vertices[2], {1, 1, -0.2f});
    ExpectNear(band.vertices[3], {0, 1, -0.2f});
    auto flipped = MathUtils::Extrude(kCcwSquare, {0, 0, -1}, 0.2f, true);
    // Flipping keeps the vertices in place and turns only the faces: the normals are negated and
    // the triangle corners are reordered to match.
    EXPECT_EQ(flipped.vertices, band.vertices);
    ExpectNear(flipped.normals[0], -band.normals[0]);
    EXPECT_EQ(flipped.triangles[0], band.triangles[1]);
    EXPECT_TRUE(MathUtils::Extrude(std::vector<Vector2>{}, {0, 0, 1}, 1, false).empty());

    // Appended after other geometry, the band is the same and only its own faces turn.
    engine::MeshDraft joined = engine::MeshDraft::Quad({5, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // The copy must be taken before AppendExtrusion changes `joined`, since the expected mesh is
    // built from the untouched quad.
    const engine::MeshDraft quad = joined;
    MathUtils::AppendExtrusion(joined, kCcwSquare, MathUtils::IsListClockwise(kCcwSquare),
                               {0, 0, -1}, 0.2f, true);
    engine::MeshDraft expected = quad;
    expected.Add(flipped);
    EXPECT_EQ(joined.vertices, expected.vertices);
    EXPECT_EQ(joined.normals, expected.normals);
    EXPECT_EQ(joined.uv, expected.uv);
    EXPECT_EQ(joined.colors, expected.colors);
    // The band's indices must be shifted past the quad's vertices, just as Add shifts them.
    EXPECT_EQ(joined.triangles, expected.triangles);
}

TEST(MathUtilsTest, GeneratesPlanarAndSlopeUVs) {
    const std::vector<Vector3> v = {{2, 3, 4}};
    // For the point (2, 3, 4) with sizes 4 and 2, the true flag divides both coordinates by 2:
    // (2/2, 3/2) = (1, 1.5).
    EXPECT_EQ(MathUtils::GenerateUVs(v, 4, 2, PlanType::XY, true)[0], Vector2(1, 1.5f));
    // With the flag false, u is divided by the first size instead: 2/4 = 0.5, while v stays 3/2.
    EXPECT_EQ(MathUtils::GenerateUVs(v, 4, 2, PlanType::XY, false)[0], Vector2(0.5f, 1.5f));
    EXPECT_EQ(MathUtils::GenerateUVs(v, 4, 2, PlanType::XZ, true)[0], Vector2(1, 2));
    // In the YZ plan u comes from z and v from y: 4/4 = 1 and 3/2 = 1.5. ConvertVector3To2 puts y
    // first for the same plan, so the two orders must not be mixed.
    EXPECT_EQ(MathUtils::GenerateUVs(v, 4, 2, PlanType::YZ, false)[0], Vector2(1, 1.5f));
    // A vertical face: v counts metres above the eave.
    auto wall = MathUtils::GenerateUVs2(std::vector<Vector3>{{1, 4, 0}},
                                        std::vector<Vector3>{{0, 0, -1}}, 2, 3);
    EXPECT_NEAR(wall[0].y, (4 - 3) / 2.0f, 1e-6f);
    // A slope leaning 45 degrees: v is the distance along the slope from the eave line.
    const float s = std::sqrt(0.5f);
    auto slope = MathUtils::GenerateUVs2(std::vector<Vector3>{{0, 4, 1}},
                                         std::vector<Vector3>{{0, s, -s}}, 1, 3);
    // The point is 1 above the eave at 3, and on a 45 degree slope that rise is sqrt(2) along the
    // surface. Only the size is checked; the sign of v is left open.
    EXPECT_NEAR(std::fabs(slope[0].y), std::sqrt(2.0f), 1e-5f);
    // A horizontal face (the roof underside) gets v = 0 rather than a division by zero.
    auto flat = MathUtils::GenerateUVs2(std::vector<Vector3>{{2, 3, 4}},
                                        std::vector<Vector3>{{0, -1, 0}}, 2, 3);
    EXPECT_EQ(flat[0], Vector2(0, 0));
    EXPECT_TRUE(MathUtils::GenerateUVs2({}, {}, 5, 3).empty());
}

TEST(MathUtilsTest, ProjectsPointsOnSegmentsAndPolygons) {
    // A segment of zero length has no direction to project on, so its single point is the answer.
    ExpectNear(MathUtils::ProjectPointLine({5, 5, 5}, {1, 2, 3}, {1, 2, 3}), {1, 2, 3});
    ExpectNear(MathUtils::ProjectPointLine({0.5f, 3, 0}, {0, 0, 0}, {1, 0, 0}), {0.5f, 0, 0});
    // Starts at -1 so that the 0 expected below can only come from the call.
    float angle = -1;
    EXPECT_FLOAT_EQ(MathUtils::DistancePointLine({0.5f, 2, 0}, {0, 0, 0}, {1, 0, 0}, angle), 2);
    EXPECT_EQ(angle, 0);
    // The foot of the perpendicular at x = 4 lies past the end at x = 1, so the distance runs to
    // that end, 4 - 1 = 3, and the angle is above 0. It is 0 when the foot lies on the segment.
    EXPECT_FLOAT_EQ(MathUtils::DistancePointLine({4, 0, 0}, {0, 0, 0}, {1, 0, 0}, angle), 3);
    EXPECT_GT(angle, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN point gives the segment's start, so the NaN does not spread into later geometry.
    ExpectNear(MathUtils::ProjectPointLine({nan, 0, 0}, {0, 0, 0}, {1, 0, 0}), {0, 0, 0});

    // Two points do not make a polygon, and the result is (0, 0) even though (1, 1) is nearer to
    // (5, 5).
    EXPECT_EQ(MathUtils::ProjectPointPolygon({5, 5}, std::vector<Vector2>{{0, 0}, {1, 1}}),
              Vector2(0, 0));
    EXPECT_EQ(MathUtils::ProjectPointPolygon({0.5f, 3}, kCwSquare), Vector2(0.5f, 1));
}

// Border points are not treated alike. A corner counts as inside, and so does the top edge of the
// clockwise square, walked from (0, 1) to (1, 1). The rows make no promise about the other edges,
// so callers should not rely on them.
TEST(MathUtilsTest, PointInPolygonCountsVerticesAndSomeEdges) {
    struct Row {
        const char* name;
        Vector2 point;
        std::vector<Vector2> polygon;
        bool inside;
    };
    const Row rows[] = {
        {"empty polygon", {0, 0}, {}, false},
        {"inside", {0.5f, 0.5f}, kCwSquare, true},
        {"outside", {1.5f, 0.5f}, kCwSquare, false},
        {"vertex", {1, 1}, kCwSquare, true},
        {"horizontal edge walked towards +x", {0.5f, 1}, kCwSquare, true},
        {"degenerate polygon", {0, 0}, {{1, 1}, {1, 1}}, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MathUtils::IsInPolygon(r.point, r.polygon), r.inside) << r.name;
}

// Fewer than three points count as in line. A middle point equal to the first gives false although
// the points do lie on one line, so false alone does not prove a corner.
TEST(MathUtilsTest, CollinearityIsExact) {
    struct Row {
        const char* name;
        std::vector<Vector3> points;
        bool inLine;
    };
    const Row rows[] = {
        {"empty", {}, true},
        {"two points", {{0, 0, 0}, {5, 1, 2}}, true},
        {"on the x axis", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true},
        {"a corner", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, false},
        // Only the first and the last point define the line, so a repeated middle point passes.
        {"repeated middle point", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true},
        {"middle equal to an end", {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, false},
    };
    for (const Row& r : rows) EXPECT_EQ(MathUtils::PointsAreInLine(r.points), r.inLine) << r.name;
}

TEST(MathUtilsTest, OrdinalSuffixes) {
    struct Row {
        int n;
        const char* text;
    };
    // The last two digits decide first: 11, 12, 13 and 112 take "th" although they end in 1, 2 or
    // 3, while 21 takes "st". The sign does not matter to the suffix, so -1 gives "-1st".
    for (Row r : {Row{0, "0th"}, Row{1, "1st"}, Row{2, "2nd"}, Row{3, "3rd"}, Row{4, "4th"},
                  Row{11, "11th"}, Row{12, "12th"}, Row{13, "13th"}, Row{21, "21st"},
                  Row{112, "112th"}, Row{-1, "-1st"}})
        EXPECT_EQ(Corvane::Maths::StringExtensions::DisplayWithSuffix(r.n), r.text);
}

// ---- The small extension helpers ----

namespace {
using Corvane::Maths::TransformExtensions;

class ExtensionsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Application::Reset(); }
    void TearDown() override { engine::Application::Reset(); }
    // Children are added in call order, which the depth-first search test depends on.
    static engine::Transform* Child(engine::Transform* parent, const char* name) {
        return engine::GameObject::Create(name, parent)->transform();
    }
};

// Has just the members the dropdown helper is tested with: a list of options with text, and
// `value` as the index of the chosen one.
struct FakeDropdown {
    struct Option {
        std::string text;
    };
    std::vector<Option> options;
    int value = 0;
};
}  // namespace

TEST_F(ExtensionsTest, ClearChildrenDetachesAtOnceAndDestroysAtTheEndOfTheFrame) {
    auto* root = engine::GameObject::Create("root")->transform();
    Child(root, "keep");
    auto* gone = Child(root, "remove");
    Child(root, "remove");
    EXPECT_EQ(TransformExtensions::ClearChildrenHavingName(root, "remove"), root);
    // Both children named "remove" leave the parent at once, so the count falls from 3 to 1 before
    // any frame has run.
    EXPECT_EQ(root->childCount(), 1);
    // The Ref has to be made while the object still exists. It turns false once the object is
    // destroyed, whereas the raw pointer `gone` must not be followed after the Step.
    engine::Ref<engine::GameObject> goneRef(gone->gameObject());
    EXPECT_TRUE(goneRef);
    engine::Application::Step(0.1f);
    EXPECT_FALSE(goneRef);
    TransformExtensions::ClearChildren(root);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(TransformExtensions::ClearChildren(nullptr), nullptr);
}

TEST_F(ExtensionsTest, FindsChildrenDepthFirstIncludingInactive) {
    auto* root = engine::GameObject::Create("root")->transform();
    auto* a = Child(root, "a");
    auto* deep = Child(Child(a, "b"), "target");
    Child(root, "target");
    a->gameObject()->SetActive(false);
    // Two objects are named "target". The one directly under the root is nearer, but the search
    // goes down through `a` and `b` first and returns the deeper one, even though `a` is inactive.
    EXPECT_EQ(TransformExtensions::FindChildRecursive(root, "target"), deep);
    EXPECT_EQ(TransformExtensions::FindChildRecursive(root, "root"), root);
    EXPECT_EQ(TransformExtensions::FindChildRecursive(root, "none"), nullptr);
    deep->gameObject()->AddComponent<engine::SphereCollider>();
    EXPECT_NE(TransformExtensions::FindChildRecursiveComp<engine::SphereCollider>(root, "target"),
              nullptr);
    // The object named "a" has no collider of its own, and the one further down its branch does
    // not count for it.
    EXPECT_EQ(TransformExtensions::FindChildRecursiveComp<engine::SphereCollider>(root, "a"),
              nullptr);

    Child(root, "remove");
    Child(root, "remove");
    TransformExtensions::DestroyChildrenByName(root, "remove", true);
    // With true the children are gone without a Step, leaving `a` and the direct "target". With
    // false the count is read only after a Step.
    EXPECT_EQ(root->childCount(), 2);
    Child(root, "remove");
    TransformExtensions::DestroyChildrenByName(root, "remove", false);
    engine::Application::Step(0.1f);
    EXPECT_EQ(root->childCount(), 2);
}

TEST_F(ExtensionsTest, CollectsComponentsWithoutDuplicates) {
    auto* root = engine::GameObject::Create("root");
    root->AddComponent<engine::SphereCollider>();
    auto* off = Child(root->transform(), "off");
    off->gameObject()->AddComponent<engine::SphereCollider>();
    Child(off, "deep")->gameObject()->AddComponent<engine::SphereCollider>();
    off->gameObject()->SetActive(false);
    std::vector<engine::SphereCollider*> list;
    Corvane::Maths::ComponentExtensions::GetComponentsInChildren(root, list, true, false);
    EXPECT_EQ(list.size(), 1u);
    // Inactive direct children are taken with includeInactive, their inactive depths not.
    Corvane::Maths::ComponentExtensions::GetComponentsInChildren(root, list, true, true);
    // The same list is passed again, so the root's collider is found twice but kept once. The
    // inactive child "off" is added and "deep" below it is not: 1 + 1 = 2.
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(ExtensionsTest, SmallValueHelpers) {
    using Corvane::Maths::VectorExtensions;
    EXPECT_EQ(VectorExtensions::SetX(Vector3(1, 2, 3), 9), Vector3(9, 2, 3));
    EXPECT_EQ(VectorExtensions::SetY(Vector2(1, 2), 9), Vector2(1, 9));
    using Corvane::Maths::DropdownExtensions;
    FakeDropdown d;
    // The type is spelled out because a bare nullptr gives the compiler nothing to deduce it from.
    EXPECT_FALSE(DropdownExtensions::FindDropdownValue<FakeDropdown>(nullptr));
    EXPECT_FALSE(DropdownExtensions::FindDropdownValue(&d));
    d.options = {{"a"}, {"b"}};
    d.value = 1;
    EXPECT_EQ(DropdownExtensions::FindDropdownValue(&d), "b");
    // Index 5 is past the two options, so the result is empty, as it is for a null dropdown or one
    // without options.
    d.value = 5;
    EXPECT_FALSE(DropdownExtensions::FindDropdownValue(&d));
}

// Touching counts as crossing: a corner on another edge, or two lobes meeting at (2, 2), is
// enough. Repeated corners and corners along a straight edge do not count, since they only split
// or shorten edges of the same outline. In the bow tie, the edges (0, 0)-(4, 3) and (4, 0)-(0, 3)
// meet at (2, 1.5).
TEST(MathUtilsTest, SelfCrossingOutlines) {
    using V = engine::Vector2;
    struct Row {
        const char* name;
        std::vector<V> points;
        bool crossing;
    };
    const Row rows[] = {
        {"empty", {}, false},
        {"triangle", {{0, 0}, {4, 0}, {0, 3}}, false},
        {"rectangle", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, false},
        {"repeated corners", {{0, 0}, {0, 0}, {4, 0}, {4, 3}, {4, 3}, {0, 3}, {0, 0}}, false},
        {"corner in the middle of an edge", {{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}}, false},
        {"bow tie", {{0, 0}, {4, 3}, {4, 0}, {0, 3}}, true},
        {"star", {{0, 0}, {2, 6}, {4, 0}, {-1, 4}, {5, 4}}, true},
        {"corner on another edge", {{0, 0}, {4, 0}, {4, 3}, {2, 0}, {0, 3}}, true},
        {"two lobes sharing a corner", {{0, 0}, {2, 2}, {4, 0}, {4, 4}, {2, 2}, {0, 4}}, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MathUtils::IsSelfCrossing(row.points), row.crossing) << row.name;
}
