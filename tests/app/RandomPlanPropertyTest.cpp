#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlanBuilder.h"
#include "building/FloorController.h"
#include "building/ProceduralBuilding.h"
#include "building/ProceduralRoofTop.h"
#include "building/ProceduralRoom.h"
#include "data/FloorMapJson.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/geometry/PolygonClipper.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "support/PlanTexts.h"

// Thousands of plans as people draw them, built whole: rectangular and slanted rooms side by
// side, a hand's width apart, overlapping, in rings round a courtyard, with doors and windows
// on their edges. Every plan is made from its seed alone, so a failure names the seed that
// rebuilds it.

using namespace Corvane::Designer;
using engine::Path2;
using engine::Paths2;
using engine::Vector2;
using engine::Vector3;

namespace {

// Reproducible everywhere: the engine is the standard one, the mapping to floats our own.
class Random {
  public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
    }
    int Int(int lo, int hi) { return lo + static_cast<int>(engine_() % uint32_t(hi - lo + 1)); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<size_t>(Int(0, static_cast<int>(from.size()) - 1))];
    }

  private:
    std::mt19937 engine_;
};

float Snap(float v) {
    return std::round(v * 10.0f) / 10.0f;
}

Vector2 Rotate(Vector2 p, Vector2 around, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const Vector2 d = p - around;
    return around + Vector2(c * d.x - s * d.y, s * d.x + c * d.y);
}

struct Box {
    float x0, z0, x1, z1;
};

Box BoxOf(const Path2& p) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& q : p) {
        b.x0 = std::min(b.x0, q.x);
        b.z0 = std::min(b.z0, q.y);
        b.x1 = std::max(b.x1, q.x);
        b.z1 = std::max(b.z1, q.y);
    }
    return b;
}

// A room of width w and depth h with its box corner at (x, z): a rectangle on the grid, or a
// slanted shape (turned, skewed, chamfered or three-cornered).
Path2 Shape(Random& rng, float x, float z, float w, float h, bool slanted) {
    Path2 p;
    if (!slanted) {
        p = {{x, z}, {x + w, z}, {x + w, z + h}, {x, z + h}};
    } else {
        switch (rng.Int(0, 3)) {
            case 0: {  // turned rectangle
                p = {{x, z}, {x + w, z}, {x + w, z + h}, {x, z + h}};
                const float angle = rng.Uniform(-0.6f, 0.6f);
                for (auto& q : p) q = Rotate(q, {x + w / 2, z + h / 2}, angle);
                break;
            }
            case 1: {  // skewed top edge
                const float a = rng.Uniform(0, w * 0.4f), b = rng.Uniform(0, w * 0.4f);
                p = {{x, z}, {x + w, z}, {x + w - a, z + h}, {x + b, z + h}};
                break;
            }
            case 2: {  // one corner cut off, from a hand's width to a metre
                const float c = std::min(rng.Uniform(0.05f, 1.0f), std::min(w, h) * 0.5f);
                p = {{x, z}, {x + w, z}, {x + w, z + h - c}, {x + w - c, z + h}, {x, z + h}};
                break;
            }
            default:  // three corners
                p = {{x, z}, {x + w, z}, {x + rng.Uniform(0.2f, 0.8f) * w, z + h}};
                break;
        }
    }
    if (rng.Chance(0.5f)) std::reverse(p.begin(), p.end());
    return p;
}

struct RandomPlan {
    std::string text;
    std::vector<Path2> rooms;
    float exterior, interior, overhang;
    int floors;
};

std::string RoomText(const Path2& room) {
    std::vector<std::string> points;
    for (const auto& p : room) points.push_back(plan_texts::Point(p.x, p.y));
    return plan_texts::Item("Room", points);
}

std::string OpeningText(const char* type, Vector2 at, float width, Vector2 facing) {
    std::ostringstream s;
    s << "{\"type\": \"" << type << "\", \"width\": " << width << ", \"normalizedPositions\": ["
      << plan_texts::Point(at.x, at.y) << "], \"directions\": [{\"x\": " << facing.x
      << ", \"y\": 0, \"z\": " << facing.y << "}]}";
    return s.str();
}

// `slanted` is the share of slanted rooms; `courtyard` makes a ring of four rooms round an
// open middle, of any width down to less than two wall thicknesses.
RandomPlan MakePlan(uint32_t seed, float slanted, bool courtyard) {
    Random rng(seed);
    RandomPlan plan;
    plan.exterior = rng.Pick(std::vector<float>{0.1f, 0.2f, 0.3f});
    plan.interior = rng.Pick(std::vector<float>{0.05f, 0.1f});
    plan.overhang = rng.Pick(std::vector<float>{0.0f, 0.2f, 0.5f});
    const int roofType = rng.Int(0, 2);

    if (courtyard) {
        const float c = rng.Pick(std::vector<float>{0.3f, 0.5f, 1.0f, 2.0f, 3.5f});
        const float a = Snap(rng.Uniform(1.0f, 4.0f)), b = Snap(rng.Uniform(1.0f, 4.0f));
        const float w = a + c + b;
        plan.rooms = {Shape(rng, 0, 0, w, a, false), Shape(rng, 0, a + c, w, b, false),
                      Shape(rng, 0, a, a, c, false), Shape(rng, a + c, a, b, c, false)};
        if (rng.Chance(0.5f)) plan.rooms.push_back(Shape(rng, w, 0, 2.0f, w, rng.Chance(slanted)));
    } else {
        const int count = rng.Int(1, 6);
        std::vector<Box> boxes;
        for (int i = 0; i < count; ++i) {
            const float w = Snap(rng.Uniform(0.8f, 5.0f)), h = Snap(rng.Uniform(0.8f, 5.0f));
            float x = 0, z = 0;
            if (!boxes.empty()) {
                const Box& by = rng.Pick(boxes);
                // Mostly touching, sometimes a hand's width or a step apart, or overlapping.
                const float gap =
                    rng.Pick(std::vector<float>{0, 0, 0, 0.05f, 0.1f, 0.3f, 0.5f, 1.5f, -0.3f});
                const float slide = Snap(rng.Uniform(-2.0f, 2.0f));
                switch (rng.Int(0, 3)) {
                    case 0:
                        x = by.x1 + gap, z = by.z0 + slide;
                        break;
                    case 1:
                        x = by.x0 - gap - w, z = by.z0 + slide;
                        break;
                    case 2:
                        x = by.x0 + slide, z = by.z1 + gap;
                        break;
                    default:
                        x = by.x0 + slide, z = by.z0 - gap - h;
                        break;
                }
            }
            plan.rooms.push_back(Shape(rng, x, z, w, h, rng.Chance(slanted)));
            boxes.push_back(BoxOf(plan.rooms.back()));
        }
    }

    std::vector<std::string> items;
    for (const auto& room : plan.rooms) items.push_back(RoomText(room));
    const int openings = rng.Int(0, 5);
    for (int i = 0; i < openings; ++i) {
        const Path2& room = rng.Pick(plan.rooms);
        const size_t e = static_cast<size_t>(rng.Int(0, static_cast<int>(room.size()) - 1));
        const Vector2 a = room[e], b = room[(e + 1) % room.size()];
        // Anywhere along the edge, the corners included.
        const float t = rng.Chance(0.2f) ? rng.Pick(std::vector<float>{0.0f, 0.02f, 0.98f})
                                         : rng.Uniform(0.1f, 0.9f);
        const Vector2 along = engine::Normalized(b - a);
        const Vector2 at = a + (b - a) * t;
        const char* type = rng.Pick(std::vector<const char*>{"Door", "Window", "Opening"});
        items.push_back(OpeningText(type, at, rng.Uniform(0.6f, 1.2f), {-along.y, along.x}));
    }
    std::string spaces;
    for (size_t i = 0; i < items.size(); ++i) spaces += (i ? "," : "") + items[i];
    // Some houses have a storey on top of the first, which then gets the thin slab.
    plan.floors = rng.Chance(0.2f) ? 2 : 1;
    plan.text = plan_texts::Plan(
        std::vector<std::string>(static_cast<size_t>(plan.floors), plan_texts::Floor(spaces)),
        plan_texts::Settings(3.0f, roofType, plan.exterior, plan.interior));
    // The shared writer fixes the overhang at 0.2; this plan asks for its own.
    const std::string fixed = "\"roofOverhang\": 0.2";
    std::ostringstream overhang;
    overhang << "\"roofOverhang\": " << plan.overhang;
    plan.text.replace(plan.text.find(fixed), fixed.size(), overhang.str());
    return plan;
}

// ---- Geometry of the checks ----

float DistanceToContours(Vector2 p, const Paths2& contours) {
    float best = 1e9f;
    for (const auto& c : contours)
        for (size_t i = 0; i < c.size(); ++i)
            best = std::min(best, engine::Distance(p, engine::ClosestPointOnSegment(
                                                          p, c[i], c[(i + 1) % c.size()])));
    return best;
}

// Even-odd over all contours: courtyards are holes.
bool Inside(Vector2 p, const Paths2& contours) {
    bool inside = false;
    for (const auto& c : contours)
        for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
            if ((c[i].y > p.y) != (c[j].y > p.y) &&
                p.x < c[j].x + (c[i].x - c[j].x) * (p.y - c[j].y) / (c[i].y - c[j].y))
                inside = !inside;
    return inside;
}

// Grid points covered by the faces of a mesh that look up, in plan.
class CoverGrid {
  public:
    CoverGrid(Box box, float step)
        : box_(box),
          step_(step),
          nx_(static_cast<int>((box.x1 - box.x0) / step) + 1),
          nz_(static_cast<int>((box.z1 - box.z0) / step) + 1),
          covered_(static_cast<size_t>(nx_ * nz_), false) {}

    Vector2 At(int i, int k) const { return {box_.x0 + i * step_, box_.z0 + k * step_}; }
    int nx() const { return nx_; }
    int nz() const { return nz_; }
    bool Covered(int i, int k) const { return covered_[static_cast<size_t>(k * nx_ + i)]; }

    void AddUpFacing(const engine::Mesh& mesh) {
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const Vector3& a = mesh.vertices[mesh.triangles[t]];
            const Vector3& b = mesh.vertices[mesh.triangles[t + 1]];
            const Vector3& c = mesh.vertices[mesh.triangles[t + 2]];
            if (!(engine::ComputeTriangleNormal(a, b, c).y > 1e-4f)) continue;
            Fill(engine::WorldToPlan(a), engine::WorldToPlan(b), engine::WorldToPlan(c));
        }
    }

  private:
    void Fill(Vector2 a, Vector2 b, Vector2 c) {
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // A sliver with no area covers nothing, though every point on its line passes the
        // edge tests.
        const float longest = std::max({engine::SqrMagnitude(b - a), engine::SqrMagnitude(c - b),
                                        engine::SqrMagnitude(a - c)});
        if (!(std::fabs(area) > 1e-6f * longest)) return;
        const int i0 = std::max(0, static_cast<int>((std::min({a.x, b.x, c.x}) - box_.x0) / step_));
        const int i1 =
            std::min(nx_ - 1, static_cast<int>((std::max({a.x, b.x, c.x}) - box_.x0) / step_) + 1);
        const int k0 = std::max(0, static_cast<int>((std::min({a.y, b.y, c.y}) - box_.z0) / step_));
        const int k1 =
            std::min(nz_ - 1, static_cast<int>((std::max({a.y, b.y, c.y}) - box_.z0) / step_) + 1);
        auto edge = [](Vector2 p, Vector2 q, Vector2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const float eps = 1e-5f * std::fabs(area);
        for (int k = k0; k <= k1; ++k)
            for (int i = i0; i <= i1; ++i) {
                const Vector2 p = At(i, k);
                const float s = area > 0 ? 1.0f : -1.0f;
                if (s * edge(a, b, p) >= -eps && s * edge(b, c, p) >= -eps &&
                    s * edge(c, a, p) >= -eps)
                    covered_[static_cast<size_t>(k * nx_ + i)] = true;
            }
    }

    Box box_;
    float step_;
    int nx_, nz_;
    std::vector<bool> covered_;
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// ---- The invariants of one built plan; each broken one adds a line to `faults`. ----

void CheckFloor(const RandomPlan& plan, FloorController& fc, std::vector<std::string>& faults) {
    auto fault = [&](const std::string& what) { faults.push_back(what); };

    for (auto* mf : fc.gameObject()->GetComponentsInChildren<engine::MeshFilter>(true)) {
        if (!mf->sharedMesh) continue;
        const auto& mesh = *mf->sharedMesh;
        if (!std::all_of(mesh.vertices.begin(), mesh.vertices.end(), Finite) ||
            !std::all_of(mesh.normals.begin(), mesh.normals.end(), Finite))
            fault("non-finite mesh " + mf->gameObject()->name);
    }

    ProceduralBuilding* shell = fc.building.get();
    if (!shell || !shell->buildingNormalContour || !shell->buildingContoursOuter) {
        fault("no building outline");
        return;
    }
    std::vector<GenericOpening> openings;
    if (shell->Openings()) openings = *shell->Openings();

    // Rooms: walls whenever there is area, and each opening near a room in one of its walls.
    for (const auto& ref : fc.allRoomSpaces) {
        auto* room = dynamic_cast<ProceduralRoom*>(ref.get());
        if (!room) continue;
        Path2 outline;
        for (const auto& p : room->normalRoomPoints) outline.push_back(engine::WorldToPlan(p));
        if (std::fabs(engine::SignedArea(outline)) > 1e-3 && room->roomWalls.empty())
            fault("room without walls");
        Paths2 parts;
        for (const auto& part : room->outlineParts.empty()
                                    ? std::vector<std::vector<Vector3>>{room->normalRoomPoints}
                                    : room->outlineParts) {
            Path2 p;
            for (const auto& q : part) p.push_back(engine::WorldToPlan(q));
            parts.push_back(p);
        }
        // Openings just at the snap distance may go either way.
        int surelyNear = 0, maybeNear = 0, holes = 0;
        for (const auto& o : openings) {
            const float d = DistanceToContours(engine::WorldToPlan(o.worldPos), parts);
            surelyNear += d < ProceduralSpace::OpeningSnapDistance - 1e-3f;
            maybeNear += d < ProceduralSpace::OpeningSnapDistance + 1e-3f;
        }
        for (const auto& w : room->roomWalls) holes += w.holes;
        if (!room->roomWalls.empty() && (holes < surelyNear || holes > maybeNear))
            fault("room walls cut " + std::to_string(holes) + " holes for " +
                  std::to_string(surelyNear) + " openings");
    }

    // Exterior walls: an opening on the outline, where the outline still has a wall in front of
    // it, is cut into exactly one of them; any other into none or one.
    const Paths2& normal = *shell->buildingNormalContour;
    const Paths2& outer = *shell->buildingContoursOuter;
    const float t = shell->buildSettings.exteriorWallThickness;
    const auto walls = ProceduralBuilding::PlanExteriorWalls(normal, outer, openings, t);
    for (const auto& o : openings) {
        // Openings drawn at one place with one size are told apart by count only.
        auto same = [&](const GenericOpening& h) {
            return h.worldPos == o.worldPos && h.width == o.width && h.type == o.type;
        };
        int cut = 0;
        for (const auto& w : walls)
            cut += static_cast<int>(std::count_if(w.openings.begin(), w.openings.end(), same));
        const int drawn = static_cast<int>(std::count_if(openings.begin(), openings.end(), same));
        const Vector2 q = engine::WorldToPlan(o.worldPos);
        const float d = DistanceToContours(q, normal);
        bool faced = false;
        if (d < ProceduralSpace::OpeningSnapDistance - 1e-3f) {
            // The point of the outline it stands at, moved out by the wall thickness.
            for (const auto& c : normal)
                for (size_t i = 0; i < c.size() && !faced; ++i) {
                    const Vector2 a = c[i], b = c[(i + 1) % c.size()];
                    const Vector2 foot = engine::ClosestPointOnSegment(q, a, b);
                    if (std::fabs(engine::Distance(foot, q) - d) > 1e-5f) continue;
                    const Vector2 dir = engine::Normalized(b - a);
                    const Vector2 out = foot + Vector2(dir.y, -dir.x) * t;
                    faced = DistanceToContours(out, outer) < 2e-3f;
                }
        }
        if (cut > drawn || (d >= ProceduralSpace::OpeningSnapDistance && cut != 0) ||
            (faced && cut != drawn))
            fault("opening cut into " + std::to_string(cut) + " exterior walls");
    }

    // The roof covers the outline, and nothing farther out than the wall and the overhang.
    if (!fc.roof || !fc.roof->roofMf || !fc.roof->roofMf->sharedMesh) {
        fault("no roof");
        return;
    }
    const float reach = t + plan.overhang;
    engine::PolygonOffsetter offsetter(1e4, 0.25);
    offsetter.AddPaths(normal, engine::JoinType::Miter);
    const Paths2 limit = offsetter.Offset(reach + 0.02);
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& c : limit) {
        const Box b = BoxOf(c);
        box = {std::min(box.x0, b.x0) - 0.5f, std::min(box.z0, b.z0) - 0.5f,
               std::max(box.x1, b.x1) + 0.5f, std::max(box.z1, b.z1) + 0.5f};
    }
    CoverGrid grid(box, 0.1f);
    grid.AddUpFacing(*fc.roof->roofMf->sharedMesh);
    int bare = 0, beyond = 0;
    Vector2 firstBare, firstBeyond;
    for (int k = 0; k < grid.nz(); ++k)
        for (int i = 0; i < grid.nx(); ++i) {
            const Vector2 p = grid.At(i, k);
            const bool covered = grid.Covered(i, k);
            if (!covered && Inside(p, normal) && DistanceToContours(p, normal) > 0.02f)
                if (bare++ == 0) firstBare = p;
            if (covered && !Inside(p, limit))
                if (beyond++ == 0) firstBeyond = p;
        }
    auto at = [](Vector2 p) {
        std::ostringstream s;
        s << " (first at " << p.x << ", " << p.y << ")";
        return s.str();
    };
    if (bare) fault(std::to_string(bare) + " points of the outline not roofed" + at(firstBare));
    if (beyond)
        fault(std::to_string(beyond) + " roofed points beyond the overhang" + at(firstBeyond));
}

// Builds the plans of `seeds` and checks each; the faults name the seed and what broke.
void BuildAndCheck(uint32_t firstSeed, int count, float slanted, bool courtyard) {
    engine::Debug::logEnabled = false;
    int failed = 0;
    std::string first;
    for (int n = 0; n < count; ++n) {
        const uint32_t seed = firstSeed + static_cast<uint32_t>(n);
        const RandomPlan plan = MakePlan(seed, slanted, courtyard);
        engine::Application::Reset();
        std::vector<std::string> faults;
        auto data = DataModel::DeserializeFloorMapJsonFile(plan.text);
        Tovrin::BuiltPlan built = Tovrin::BuildPlan(data);
        if (built.floors.size() != static_cast<size_t>(plan.floors))
            faults.push_back("storeys missing");
        for (auto* fc : built.floors) CheckFloor(plan, *fc, faults);
        engine::Application::Reset();
        if (faults.empty()) continue;
        if (failed++ == 0) {
            first = "seed " + std::to_string(seed) + ":";
            for (const auto& f : faults) first += " " + f + ";";
            first += "\n" + plan.text;
        }
    }
    engine::Debug::logEnabled = true;
    EXPECT_EQ(failed, 0) << "first: " << first;
}

}  // namespace

TEST(RandomPlanProperty, RectangularRooms) {
    BuildAndCheck(1000, 2000, 0.0f, false);
}

TEST(RandomPlanProperty, SlantedAndRectangularRooms) {
    BuildAndCheck(20000, 2000, 0.5f, false);
}

TEST(RandomPlanProperty, RingsOfRoomsRoundACourtyard) {
    BuildAndCheck(40000, 1000, 0.3f, true);
}
