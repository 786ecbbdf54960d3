/*
 * Checks roof geometry on two levels. The first tests construct single roof kinds from an outline
 * and measure the draft by extent, area by facing direction, and agreement of winding with
 * normals. The later ones drive the roof component of a storey: wall contours go in through
 * GenerateFromWalls, pile up as drafts, and Render merges them into the mesh of a child object.
 * The helpers work on raw triangles, so the same measurements serve flat, hipped and gabled roofs.
 * In the fixture, UseRoof has to come before MakeRoofTop, which hands the settings over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "building/ProceduralFlatRoof.h"
#include "building/ProceduralGabledRoof.h"
#include "building/ProceduralHippedRoof.h"
#include "building/ProceduralRoofTop.h"
#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "core/RCLogger.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

using namespace Corvane::Designer;
using Corvane::Events::GameEditorEvents;
using engine::Application;
using engine::GameObject;
using engine::MeshDraft;
using engine::Path2;
using engine::Paths2;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kEps = 1e-3f;
// Rise per metre of distance from the eave at the 25 degree pitch that the expected heights below
// assume, about 0.466.
const float kTan25 = std::tan(25.0f * engine::Mathf::Deg2Rad);

// Clockwise rectangle (x right, z up).
Path2 RectCw(float x0, float z0, float x1, float z1) {
    return {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
}
Path2 Reversed(Path2 p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// Builds a roof kind directly, without the component and its fallbacks, so a failure reaches the
// test as an exception. A type outside the three cases yields null.
std::unique_ptr<ProceduralRoof> MakeRoof(RoofType type, Path2 outline, const RoofConfig& config) {
    switch (type) {
        case RoofType::Flat:
            return std::make_unique<ProceduralFlatRoof>(std::move(outline), config, config.color);
        case RoofType::Hipped:
            return std::make_unique<ProceduralHippedRoof>(std::move(outline), config, config.color);
        case RoofType::Gabled:
            return std::make_unique<ProceduralGabledRoof>(std::move(outline), config, config.color);
    }
    return nullptr;
}

struct Extent {
    // The bounds start inside out so that the first vertex replaces both. A draft without vertices
    // keeps lo above hi, which fails the extent checks.
    Vector3 lo{1e9f}, hi{-1e9f};
};
Extent ExtentOf(const MeshDraft& d) {
    Extent e;
    for (const auto& v : d.vertices) {
        e.lo = glm::min(e.lo, v);
        e.hi = glm::max(e.hi, v);
    }
    return e;
}

// Triangle winding normal (unit) or zero.
Vector3 Winding(const MeshDraft& d, size_t t) {
    const Vector3& a = d.vertices[d.triangles[t]];
    const Vector3& b = d.vertices[d.triangles[t + 1]];
    const Vector3& c = d.vertices[d.triangles[t + 2]];
    return engine::ComputeTriangleNormal(a, b, c);
}
// Sums the area of the triangles whose winding normal passes the filter. The stored normals are
// not consulted, so a face wound the wrong way is counted by the side it really shows.
double AreaWhere(const MeshDraft& d, bool (*pick)(const Vector3&)) {
    double area = 0;
    for (size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
        Vector3 n = Winding(d, t);
        if (!pick(n)) continue;
        const Vector3& a = d.vertices[d.triangles[t]];
        area += 0.5 * engine::Magnitude(engine::Cross(d.vertices[d.triangles[t + 1]] - a,
                                                      d.vertices[d.triangles[t + 2]] - a));
    }
    return area;
}
bool FacesDown(const Vector3& n) {
    // Allows about 2.5 degrees off straight down, which separates the level underside from the 25
    // degree slopes.
    return n.y < -0.999f;
}
bool IsVertical(const Vector3& n) {
    // A triangle without area has a zero normal, whose y is zero too. The length test keeps it
    // from passing as vertical.
    return std::fabs(n.y) < 1e-3f && engine::Magnitude(n) > 0.5f;
}
// Highest point of the vertical triangles that rise above `above`.
float GableTop(const MeshDraft& d, float above) {
    // Returned unchanged when no vertical triangle rises past the limit. That is the normal result
    // for flat and hipped roofs, whose upright border ends at the roof's thickness.
    float top = -1;
    for (size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
        if (!IsVertical(Winding(d, t))) continue;
        for (int k = 0; k < 3; ++k) {
            float y = d.vertices[d.triangles[t + k]].y;
            if (y > above + kEps) top = std::max(top, y);
        }
    }
    return top;
}
// Whether a face of the draft that is not vertical lies over the plan point.
bool Covers(const MeshDraft& d, Vector2 p) {
    for (size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
        // Seen from above, an upright face shrinks to a line. A point on that line would pass the
        // side tests below although nothing covers it.
        if (IsVertical(Winding(d, t))) continue;
        Vector2 q[3];
        for (int k = 0; k < 3; ++k) q[k] = engine::WorldToPlan(d.vertices[d.triangles[t + k]]);
        auto side = [&](int k) {
            Vector2 a = q[k], b = q[(k + 1) % 3];
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        float s0 = side(0), s1 = side(1), s2 = side(2);
        // The point is inside when it lies on the same side of all three edges. Both signs are
        // accepted because faces seen from above and from below run opposite ways in plan, and a
        // point on an edge counts as covered.
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}
// Every face shows its front along its normal: nothing is culled away or lit from behind.
void ExpectFrontsAlongNormals(const MeshDraft& d) {
    for (size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
        Vector3 w = Winding(d, t);
        // Triangles without area have no direction to compare. Of the others the first corner's
        // normal stands for the whole face, which suits flat-shaded faces.
        if (engine::Magnitude(w) < 0.5f) continue;
        EXPECT_GT(engine::Dot(w, d.normals[d.triangles[t]]), 0.99f) << "triangle " << t / 3;
    }
}
}  // namespace

// ---- The roof kinds, as data ----

TEST(ProceduralRoofKinds, ShapesTable) {
    struct Row {
        std::string name;
        RoofType type;
        RoofConfig config;
        float top;         // highest point above the wall top
        // The overhang's outline less the walls: 10.6 * 8.6 - 10 * 8 = 11.16. It does not depend
        // on the kind of roof and drops to zero without an overhang.
        double underside;  // area of the overhang's underside
        float gableTop;    // highest point of a vertical face above the border; -1 none
    };
    // The overhang of 0.3 widens the 8 m side to 8.6, and the ridge runs midway across it. The
    // slope therefore climbs over 4.3 m before it meets the opposite one.
    const float ridge = 4.3f * kTan25;  // half of 8.6 at 25 degrees: about 2.005
    const std::vector<Row> rows = {
        {"hipped 10 x 8",
         RoofType::Hipped,
         {RoofType::Hipped, 0.2f, 0.3f},
         0.2f + ridge,
         10.6 * 8.6 - 80,
         -1},
        {"gabled 10 x 8",
         RoofType::Gabled,
         {RoofType::Gabled, 0.2f, 0.3f},
         0.2f + ridge,
         10.6 * 8.6 - 80,
         0.2f + ridge},
        {"flat 10 x 8", RoofType::Flat, {RoofType::Flat, 0.2f, 0.3f}, 0.2f, 10.6 * 8.6 - 80, -1},
        {"flat without overhang", RoofType::Flat, {RoofType::Flat, 0.2f, 0.0f}, 0.2f, 0, -1},
        {"flat without thickness",
         RoofType::Flat,
         {RoofType::Flat, 0.0f, 0.3f},
         0.0f,
         10.6 * 8.6 - 80,
         -1},
        {"lower storey slab", RoofType::Flat, ProceduralRoofTop::FlatSlabConfig(), 0.0f, 0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto roof = MakeRoof(row.type, RectCw(0, 0, 10, 8), row.config);
        MeshDraft d = roof->Construct({0, 0});
        Extent e = ExtentOf(d);
        const float edge = row.config.overhang;
        EXPECT_NEAR(e.lo.x, -edge, kEps);
        EXPECT_NEAR(e.lo.z, -edge, kEps);
        EXPECT_NEAR(e.hi.x, 10 + edge, kEps);
        EXPECT_NEAR(e.hi.z, 8 + edge, kEps);
        EXPECT_NEAR(e.lo.y, 0.0f, kEps);
        EXPECT_NEAR(e.hi.y, row.top, kEps);
        EXPECT_NEAR(AreaWhere(d, FacesDown), row.underside, 1e-2);
        // Measured above the border, so the border's own upright faces do not count. What remains
        // is the gable wall, which reaches the ridge on a gabled roof and is absent on the others.
        EXPECT_NEAR(GableTop(d, row.config.thickness), row.gableTop, kEps);
        // A roof without thickness has no border.
        if (row.config.thickness == 0) {
            EXPECT_EQ(AreaWhere(d, IsVertical), 0.0);
        }
        for (const auto& c : d.colors) EXPECT_EQ(c, row.config.color);
        ExpectFrontsAlongNormals(d);
    }
}

TEST(ProceduralRoofKinds, SlopesLeanOutwardsAndRiseWithTheEaveDistance) {
    // An eave along +x on a clockwise outline is its far (+z) side.
    Vector3 n = ProceduralRoof::CalculateRoofNormal({1, 0}, 25);
    EXPECT_NEAR(n.y, std::cos(25 * engine::Mathf::Deg2Rad), 1e-5f);
    EXPECT_NEAR(n.z, std::sin(25 * engine::Mathf::Deg2Rad), 1e-5f);
    EXPECT_NEAR(n.x, 0, 1e-6f);
    // An eave without length has no outward side to lean to, so the normal falls back to straight
    // up.
    EXPECT_EQ(ProceduralRoof::CalculateRoofNormal({0, 0}, 25), engine::Vec3::up);
    // Height depends on the distance at right angles to the eave. The point is 3 along it and 2
    // away from it, giving 2 * tan 25, about 0.93.
    EXPECT_NEAR(ProceduralRoof::CalculateVertexHeight({3, 2}, {0, 0}, {1, 0}, 25), 2 * kTan25,
                1e-5f);
}

TEST(ProceduralRoofKinds, GableTriangleReachesTheRidgeAboveTheEave) {
    // Hip end of a clockwise 4 m deep roof: eave on x = 0 from z = 0 to 4, apex at (2, 2).
    MeshDraft g = ProceduralRoof::ConstructGableDraft({{0, 0}, {0, 4}, {2, 2}}, 25);
    // Three triangles with three vertices each, in the order the checks rely on: vertices 0 to 2
    // are the gable wall, 3 to 5 and 6 to 8 the two slopes that close the former hip.
    ASSERT_EQ(g.triangleCount(), 3);
    const float h = 2 * kTan25;
    // The wall's top is the apex moved back over the eave, from x = 2 to x = 0, at the height the
    // slopes reach 2 m in from their own eaves.
    EXPECT_EQ(g.vertices[2], Vector3(0, h, 2));  // top of the gable wall
    EXPECT_EQ(g.vertices[5], Vector3(2, h, 2));  // apex raised to the ridge
    EXPECT_NEAR(g.normals[0].x, -1, 1e-5f);      // the gable wall looks outwards
    EXPECT_GT(g.normals[3].y, 0);
    // The two slopes look to opposite sides of the ridge, one towards low z and the other towards
    // high z.
    EXPECT_LT(g.normals[3].z, 0);
    EXPECT_GT(g.normals[6].z, 0);
}

TEST(ProceduralRoofKinds, OutlinesThatCannotBeRoofedThrow) {
    struct Row {
        std::string name;
        Path2 outline;
        RoofType type;
    };
    const std::vector<Row> rows = {
        {"empty", {}, RoofType::Flat},
        {"empty hipped", {}, RoofType::Hipped},
        {"three collinear points", {{0, 0}, {1, 0}, {2, 0}}, RoofType::Gabled},
        {"two points", {{0, 0}, {1, 0}}, RoofType::Flat},
        {"self-intersecting", {{0, 0}, {3, 3}, {3, 0}, {0, 2}}, RoofType::Hipped},
        {"non-finite point", {{0, 0}, {0, NAN}, {3, 3}}, RoofType::Flat},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Making the roof sits outside the EXPECT_THROW: a bad outline is accepted here and
        // refused when Construct runs. The self-intersecting row has edges that cross at (1.2,
        // 1.2).
        auto roof = MakeRoof(row.type, row.outline, RoofConfig(row.type, 0.2f, 0.2f));
        EXPECT_THROW(roof->Construct({0, 0}), std::runtime_error);
    }
}

// ---- The roof of a storey ----

namespace {
class ProceduralRoofTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        GameEditorEvents::ClearAll();
        // Keeps the building messages alone, so the checks on prefixes are not met by other
        // categories.
        logToken = RCLogger::OnLog.Add(
            [this](const std::string& m, RCLogger::LogCategory c, RCLogger::LogType) {
                if (c == RCLogger::LogCategory::Building) log.push_back(m);
            });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture. GoogleTest makes a new fixture for each
        // test, so a listener left behind would write into a destroyed one.
        RCLogger::OnLog.Remove(logToken);
        Application::Reset();
        GameEditorEvents::ClearAll();
    }
    // The roof that MakeRoofTop's roofs are built with, on 2.8 m walls, and an application
    // controller in `state`.
    void UseRoof(RoofConfig roof, AppController::States state = AppController::States::Idle) {
        // Changes the fixture's copy, which MakeRoofTop hands to the roofs it makes afterwards.
        // Each call also adds a controller object, so tests that call this in a loop reset the
        // application first.
        settings.roof = roof;
        settings.wallsHeight = 2.8f;
        GameObject::Create("App")->AddComponent<AppController>(
            [&](AppController& a) { a.currentState = state; });
    }
    // The mesh lives on a child object, and that child is what gets raised to the wall top while
    // the component stays on the parent. The collider is optional because the roof has to work
    // with and without one.
    ProceduralRoofTop* MakeRoofTop(bool collider = false) {
        GameObject* go = GameObject::Create("Roof");
        GameObject* holder = GameObject::Create("RoofMesh", go->transform());
        auto* mf = holder->AddComponent<engine::MeshFilter>();
        if (collider) holder->AddComponent<engine::MeshCollider>();
        return go->AddComponent<ProceduralRoofTop>([&](ProceduralRoofTop& r) {
            r.roofMf = mf;
            r.buildSettings = settings;
        });
    }
    bool Logged(const std::string& prefix) const {
        // rfind with position 0 compares at the start of the message and nowhere else, which makes
        // it a prefix test.
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& m) { return m.rfind(prefix, 0) == 0; });
    }
    BuildSettings settings;
    std::vector<std::string> log;
    engine::EventToken logToken = 0;
};
}  // namespace

TEST_F(ProceduralRoofTest, RoofOverTheOutlineIsShownOnTopOfTheWalls) {
    UseRoof(RoofConfig(RoofType::Hipped, 0.2f, 0.3f));
    ProceduralRoofTop* top = MakeRoofTop(true);
    // The shell hands counter-clockwise contours.
    top->GenerateFromWalls({Reversed(RectCw(0, 0, 10, 8))}, {}, false);
    ASSERT_TRUE(top->drafts);
    ASSERT_EQ(top->drafts->size(), 1u);
    EXPECT_EQ(top->Render(), top->gameObject());

    auto mesh = top->roofMf->sharedMesh;
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, "MergedRoofs");
    EXPECT_EQ(top->roofMf->GetComponent<engine::MeshCollider>()->sharedMesh, mesh);
    // The drafts are measured from the wall top, so the wall height is applied once, as the
    // child's position. The 2.8 must not appear in the vertex heights checked next.
    EXPECT_EQ(top->roofMf->transform()->localPosition, Vector3(0, 2.8f, 0));
    float high = 0;
    for (const auto& v : mesh->vertices) high = std::max(high, v.y);
    EXPECT_NEAR(high, 0.2f + 4.3f * kTan25, kEps);
    // Slope UVs everywhere, also on the level underside.
    for (const auto& uv : mesh->uv) EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
    EXPECT_TRUE(Logged("[Roof] GenerateFromWalls walls:1"));
}

TEST_F(ProceduralRoofTest, LowerStoreysGetTheFlatSlab) {
    UseRoof(RoofConfig(RoofType::Gabled, 0.2f, 0.3f, engine::Color::red()));
    ProceduralRoofTop* top = MakeRoofTop();
    top->GenerateFromWalls({RectCw(0, 0, 10, 8)}, {}, true);
    top->Render();
    const auto& mesh = *top->roofMf->sharedMesh;
    // Starts below the expected height, so a mesh without vertices fails instead of passing at
    // zero.
    float high = -1;
    for (const auto& v : mesh.vertices) high = std::max(high, v.y);
    // One face, below the wall top where the next storey's floor lies.
    EXPECT_NEAR(high, 0.0f, 1e-6f);
    EXPECT_NEAR(top->roofMf->transform()->localPosition.y, 2.8f - ProceduralRoofTop::SlabDrop,
                1e-6f);
    // The slab brings its own configuration. The red set above must not show in its colours, and
    // neither may the gabled type in the config check.
    for (const auto& c : mesh.colors) EXPECT_EQ(c, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(top->config.type, RoofType::Flat);
}

TEST_F(ProceduralRoofTest, ASlopedRoofOverTooManyCornersIsBuiltFlat) {
    UseRoof(RoofConfig(RoofType::Hipped, 0.2f, 0.3f));
    // The limit itself still counts as allowed: an outline with exactly that many corners keeps
    // its slopes, and one more corner makes it flat.
    for (size_t corners :
         {ProceduralRoofTop::MaxSlopedRoofCorners, ProceduralRoofTop::MaxSlopedRoofCorners + 1}) {
        Path2 round;
        for (size_t i = 0; i < corners; ++i) {
            // The negative angle runs the circle clockwise, the same direction as RectCw.
            const float a = -2.0f * engine::Mathf::PI * float(i) / float(corners);
            round.push_back({5 * std::cos(a), 5 * std::sin(a)});
        }
        log.clear();
        ProceduralRoofTop* top = MakeRoofTop();
        ASSERT_TRUE(top->Generate(round, settings.roof)) << corners;
        float high = 0;
        // The newest roof is the last draft. With a radius of 5 and an overhang of 0.3, a hipped
        // one peaks at about 0.2 + 5.3 * tan 25 = 2.67, well clear of the 2.0 tested below.
        for (const auto& v : top->drafts->back().vertices) high = std::max(high, v.y);
        const bool flat = corners > ProceduralRoofTop::MaxSlopedRoofCorners;
        // A flat roof's top is its slab; a hipped one rises towards the middle.
        if (flat)
            EXPECT_NEAR(high, 0.2f, kEps);
        else
            EXPECT_GT(high, 2.0f);
        EXPECT_EQ(
            Logged("[Roof] an outline of " + std::to_string(corners) + " corners gets a flat roof"),
            flat);
        EXPECT_EQ(top->config.type, RoofType::Hipped) << "the configured roof stays";
    }
}

TEST_F(ProceduralRoofTest, OutlinesTable) {
    struct Row {
        std::string name;
        RoofType type;
        Paths2 walls;
        Paths2 rooms;
        size_t drafts;
        bool fellBack;
    };
    // The edge from (0, 0) to (4, 4) crosses the one from (4, 0) to (0, 3), so no roof can be
    // constructed over it.
    const Path2 bowTie = {{0, 0}, {4, 4}, {4, 0}, {0, 3}};
    const Path2 line = {{0, 0}, {1, 0}, {2, 0}};
    const Path2 lShape = {{0, 0}, {7, 0}, {7, 3}, {3, 3}, {3, 6}, {0, 6}};
    const Path2 uShape = {{0, 0}, {9, 0}, {9, 6}, {6, 6}, {6, 2}, {3, 2}, {3, 6}, {0, 6}};
    const Path2 comb = {{0, 0}, {9, 0}, {9, 5}, {8, 5}, {8, 1}, {7, 1}, {7, 5}, {6, 5},
                        {6, 1}, {5, 1}, {5, 5}, {4, 5}, {4, 1}, {1, 1}, {1, 5}, {0, 5}};
    // Stepped inner corner: most edges turn the wrong way round the box centre.
    const Path2 steppedL = {{0, 0}, {14, 0}, {14, 3}, {8, 3}, {8, 4}, {7, 4}, {7, 5},  {6, 5},
                            {6, 6}, {5, 6},  {5, 7},  {4, 7}, {4, 8}, {3, 8}, {3, 14}, {0, 14}};
    // Clockwise like RectCw. Whether it cuts a hole or counts as a building depends on its
    // direction compared with the contour around it, so the table passes it both ways.
    const Path2 courtyard = {{3, 3}, {3, 6}, {6, 6}, {6, 3}};
    // Rooms are a fallback for a wall outline that failed, not for walls that are absent: the
    // first row has a room and still expects no roof. In the fallback each room gets its own draft
    // whichever way it runs, and rooms that fail as well leave none, as in the last row.
    const std::vector<Row> rows = {
        {"no walls", RoofType::Hipped, {}, {RectCw(0, 0, 4, 3)}, 0, false},
        {"L-shaped house", RoofType::Hipped, {lShape}, {}, 1, false},
        {"U-shaped house", RoofType::Gabled, {uShape}, {}, 1, false},
        {"comb-shaped house", RoofType::Hipped, {comb}, {}, 1, false},
        {"L-shaped house with a stepped corner", RoofType::Hipped, {steppedL}, {}, 1, false},
        {"two buildings", RoofType::Hipped, {RectCw(0, 0, 3, 3), RectCw(5, 0, 8, 3)}, {}, 2, false},
        {"two buildings touching at a corner",
         RoofType::Flat,
         {RectCw(0, 0, 3, 3), RectCw(3, 3, 6, 6)},
         {},
         2,
         false},
        {"courtyard is a hole of the roof around it",
         RoofType::Flat,
         {RectCw(0, 0, 9, 9), Reversed(courtyard)},
         {},
         1,
         false},
        // A small building in another's notch, its grown outline inside the other's.
        {"contour inside another running the same way is a building of its own",
         RoofType::Hipped,
         {RectCw(0, 0, 9, 9), courtyard},
         {},
         2,
         false},
        {"failed outline falls back to the rooms",
         RoofType::Hipped,
         {bowTie},
         {RectCw(0, 0, 2, 2), Reversed(RectCw(2, 0, 4, 2))},
         2,
         true},
        {"degenerate everywhere", RoofType::Gabled, {line}, {line, bowTie}, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Application::Reset();
        log.clear();
        UseRoof(RoofConfig(row.type, 0.2f, 0.2f));
        ProceduralRoofTop* top = MakeRoofTop();
        top->GenerateFromWalls(row.walls, row.rooms, false);
        // No list of drafts and an empty list both count as zero here; the table does not tell
        // them apart.
        EXPECT_EQ(top->drafts ? top->drafts->size() : 0u, row.drafts);
        EXPECT_EQ(Logged("[Roof] GenerateFromWalls rooms:"), row.fellBack);
        // The failure message has to appear together with the fallback, and must be absent when
        // the walls could be roofed.
        EXPECT_EQ(Logged("Roof : "), row.fellBack);
        if (row.fellBack) {
            EXPECT_TRUE(
                Logged("[Roof] GenerateFromWalls rooms:" + std::to_string(row.rooms.size())));
        }
        // The conditional yields a copy that lives as long as the loop, so a roof without drafts
        // is simply passed over.
        for (const auto& d : top->drafts ? *top->drafts : std::vector<MeshDraft>{}) {
            for (const auto& v : d.vertices)
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            ExpectFrontsAlongNormals(d);
            EXPECT_GT(AreaWhere(d, FacesDown), 0.0);  // the overhang is seen from below
        }
    }
}

// A ring of rooms around a 3 x 3 courtyard, as the shell hands it over: the outline counter-
// clockwise, the courtyard clockwise. Every kind leaves the courtyard open, reaching into it by
// the overhang, and the slopes come down to the courtyard's eaves as to the outer ones.
TEST_F(ProceduralRoofTest, CourtyardStaysOpenToTheSky) {
    const Paths2 walls = {Reversed(RectCw(0, 0, 9, 9)), RectCw(3, 3, 6, 6)};
    struct Probe {
        Vector2 at;
        bool covered;
    };
    // The overhang of 0.2 shrinks the opening to 3.2 to 5.8 and pushes the outer edge to -0.2. The
    // probes sit 0.1 to either side of these edges: 3.1 is covered and 3.3 is open, -0.1 is
    // covered and -0.3 is not.
    const Probe probes[] = {{{4.5f, 4.5f}, false}, {{3.3f, 4.5f}, false}, {{3.1f, 4.5f}, true},
                            {{1.5f, 4.5f}, true},  {{4.5f, 8.0f}, true},  {{-0.1f, 4.5f}, true},
                            {{-0.3f, 4.5f}, false}};
    for (RoofType type : {RoofType::Flat, RoofType::Hipped, RoofType::Gabled}) {
        SCOPED_TRACE(static_cast<int>(type));
        Application::Reset();
        UseRoof(RoofConfig(type, 0.2f, 0.2f));
        ProceduralRoofTop* top = MakeRoofTop();
        top->GenerateFromWalls(walls, {}, false);
        ASSERT_TRUE(top->drafts);
        ASSERT_EQ(top->drafts->size(), 1u);
        const MeshDraft& d = top->drafts->front();
        for (const Probe& probe : probes)
            EXPECT_EQ(Covers(d, probe.at), probe.covered) << probe.at.x << "," << probe.at.y;
        ExpectFrontsAlongNormals(d);
        // The courtyard's border stands on the shrunk courtyard and faces into it.
        bool courtyardBorder = false;
        for (size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
            const Vector3 n = Winding(d, t);
            const Vector3 v = (d.vertices[d.triangles[t]] + d.vertices[d.triangles[t + 1]] +
                               d.vertices[d.triangles[t + 2]]) /
                              3.0f;
            // Looks at the centroid of each upright triangle. The side at x = 3.2 runs from z =
            // 3.2 to 5.8, so its triangles centre near 4.07 and 4.93, inside the range. The sides
            // that meet it centre at z = 3.2 and 5.8 and drop out. A normal along +x points into
            // the courtyard.
            if (IsVertical(n) && std::fabs(v.x - 3.2f) < kEps && v.z > 3.5f && v.z < 5.5f)
                courtyardBorder |= n.x > 0.99f;
        }
        EXPECT_TRUE(courtyardBorder);
        // Ridge midway across the 3.4 wide ring between the two roof edges.
        const float ridge = type == RoofType::Flat ? 0.2f : 0.2f + 1.7f * kTan25;
        // The roof edges lie at -0.2 and 3.2, so each slope climbs over 1.7 m. That puts the top
        // at about 0.99 for the sloped kinds, where a roof that ignored the courtyard would rise
        // much higher.
        EXPECT_NEAR(ExtentOf(d).hi.y, ridge, kEps);
    }
}

// A notch narrower than twice the overhang: the roof edge closes over it instead of flinging
// the notch's corners far out, and stays within the overhang everywhere.
TEST_F(ProceduralRoofTest, NarrowNotchUnderAWideOverhang) {
    // The notch is 0.3 wide and the overhang grows 0.5 from both of its sides, so the two edges
    // pass each other and the gap disappears from the roof's outline.
    const Path2 notched = {{0, 0},    {3, 0},    {3, 3},    {3.3f, 3},
                           {3.3f, 0}, {6.3f, 0}, {6.3f, 5}, {0, 5}};
    for (RoofType type : {RoofType::Flat, RoofType::Hipped, RoofType::Gabled}) {
        SCOPED_TRACE(static_cast<int>(type));
        Application::Reset();
        UseRoof(RoofConfig(type, 0.2f, 0.5f));
        ProceduralRoofTop* top = MakeRoofTop();
        top->GenerateFromWalls({notched}, {}, false);
        ASSERT_TRUE(top->drafts);
        ASSERT_EQ(top->drafts->size(), 1u);
        const MeshDraft& d = top->drafts->front();
        const Extent e = ExtentOf(d);
        // The outline spans 6.3 by 5, so these four limits are the walls plus 0.5. A corner thrown
        // out of the notch would break one of them.
        EXPECT_NEAR(e.lo.x, -0.5f, kEps);
        EXPECT_NEAR(e.lo.z, -0.5f, kEps);
        EXPECT_NEAR(e.hi.x, 6.8f, kEps);
        EXPECT_NEAR(e.hi.z, 5.5f, kEps);
        EXPECT_TRUE(Covers(d, {3.15f, 1.5f})) << "the notch is roofed over";
        ExpectFrontsAlongNormals(d);
        EXPECT_GT(AreaWhere(d, FacesDown), 0.0);
    }
}

TEST_F(ProceduralRoofTest, DraftsAccumulateUntilCleared) {
    UseRoof(RoofConfig(RoofType::Flat, 0.2f, 0.2f));
    ProceduralRoofTop* top = MakeRoofTop();
    top->Render();  // nothing yet: nothing shown
    EXPECT_FALSE(top->roofMf->sharedMesh);

    top->GenerateFromWalls({RectCw(0, 0, 4, 3)}, {}, false);
    // A second call adds to the drafts instead of replacing them, so whoever rebuilds a storey has
    // to call ClearPreviousDrafts first.
    top->GenerateFromWalls({RectCw(5, 0, 8, 3)}, {}, false);
    EXPECT_EQ(top->drafts->size(), 2u);
    top->Render();
    auto shown = top->roofMf->sharedMesh;

    top->ClearPreviousDrafts();
    top->Render();
    // Rendering without drafts leaves the mesh on display as it was. Clearing the drafts therefore
    // does not take the visible roof away.
    EXPECT_EQ(top->roofMf->sharedMesh, shown);
    top->GenerateFromWalls({}, {RectCw(0, 0, 1, 1)}, false);
    // The list exists but is empty, unlike after the clear-all request below, which removes the
    // list itself.
    EXPECT_TRUE(top->drafts->empty());

    top->GenerateFromWalls({RectCw(0, 0, 4, 3)}, {}, false);
    // This request must leave the roof alone, while the next one drops both drafts and mesh. They
    // differ in the first and the third argument, so the pair does not show which of the two
    // decides.
    GameEditorEvents::OnRequestClearAll.Invoke(true, true, false);
    EXPECT_TRUE(top->drafts);
    EXPECT_TRUE(top->roofMf->sharedMesh);
    GameEditorEvents::OnRequestClearAll.Invoke(false, true, true);
    EXPECT_FALSE(top->drafts);
    EXPECT_FALSE(top->roofMf->sharedMesh);
}

TEST_F(ProceduralRoofTest, PlanPicksTheKindAndRefusesUnknownTypes) {
    UseRoof(RoofConfig());
    ProceduralRoofTop* top = MakeRoofTop();
    // The smart pointer that Plan returns lives until the end of this expression. The cast result
    // is tested for null inside it and must not be kept.
    EXPECT_TRUE(dynamic_cast<ProceduralFlatRoof*>(
        top->Plan(RectCw(0, 0, 1, 1), RoofConfig(RoofType::Flat, 0, 0)).get()));
    EXPECT_TRUE(dynamic_cast<ProceduralHippedRoof*>(
        top->Plan(RectCw(0, 0, 1, 1), RoofConfig(RoofType::Hipped, 0, 0)).get()));
    EXPECT_TRUE(dynamic_cast<ProceduralGabledRoof*>(
        top->Plan(RectCw(0, 0, 1, 1), RoofConfig(RoofType::Gabled, 0, 0)).get()));
    // The value 7 is none of the three kinds, and Plan reports it with an exception instead of
    // choosing a default or returning null.
    EXPECT_THROW(top->Plan(RectCw(0, 0, 1, 1), RoofConfig(static_cast<RoofType>(7), 0, 0)),
                 std::out_of_range);
}

TEST_F(ProceduralRoofTest, DisableColliderAndPlayMode) {
    UseRoof(RoofConfig(RoofType::Flat, 0.2f, 0.2f), AppController::States::PlayMode);
    ProceduralRoofTop* top = MakeRoofTop(true);
    // Called before the roof is built, so the render that follows has to cope with the collider
    // being taken away.
    top->DisableCollider();
    top->GenerateFromWalls({RectCw(0, 0, 4, 3)}, {}, false);
    top->Render();
    // Runs one frame before the check, which leaves room for the component's removal to take
    // effect at the end of a frame.
    Application::Step(0.1f);
    EXPECT_EQ(top->roofMf->GetComponent<engine::MeshCollider>(), nullptr);
    // In a scene that only shows a building, clear-all requests do not reach the roof.
    GameEditorEvents::OnRequestClearAll.Invoke(false, false, true);
    EXPECT_TRUE(top->roofMf->sharedMesh);
}
