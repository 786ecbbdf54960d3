// The sample plans shipped in the catalogue: each must read, pass the plan check and be a home a
// user can believe in (named rooms that share walls, doors and windows on real walls, upper
// floors standing on lower ones, outside areas against the house), with its built-in thumbnails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/PlanProblems.h"
#include "building/FloorController.h"
#include "data/FloorMapJson.h"
#include "engine/geometry/Geometry2D.h"
#include "engine/geometry/PolygonClipper.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;
using namespace Corvane::Designer;
using DataModel::FloorMapItemType;

namespace {

// Metres: a room overlap or a gap below this is drawing noise, not a fault.
constexpr double kAreaNoise = 1e-3;
// Metres: a door or window nearer than 1 cm to an outline counts as being on that wall.
constexpr float kOnWall = 0.01f;

// The raw text is kept beside the parsed plan because the plan check takes both.
struct Sample {
    std::string name;
    std::string text;
    DataModel::FloorMapV2 plan;
};

// Reads in binary mode, since the same helper loads the plans and the PNG thumbnails. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path& Resources() {
    static const fs::path root = engine::Resources::root();
    return root;
}

// Every shipped sample, by file name; a sample that does not parse fails here.
const std::vector<Sample>& Samples() {
    // The plans are read once, on the first call, and shared by the tests in this program, so a
    // test must not count on changing them.
    static const std::vector<Sample> samples = [] {
        std::vector<Sample> out;
        for (const auto& entry : fs::directory_iterator(Resources() / "EmbeddedFloorMaps")) {
            if (entry.path().extension() != ".json") continue;
            // The file name without its extension becomes the sample's name, which the last test
            // uses again to find the thumbnails.
            Sample s{entry.path().stem().string(), ReadAll(entry.path()), {}};
            s.plan =
                DataModel::DeserializeFloorMapJsonFile(s.text, DataModel::UpgradedFloorId::None);
            out.push_back(std::move(s));
        }
        // A directory is listed in no fixed order; sorting keeps the order of checks and messages
        // the same on each machine.
        std::sort(out.begin(), out.end(),
                  [](const Sample& a, const Sample& b) { return a.name < b.name; });
        return out;
    }();
    return samples;
}

// Takes an item's stored positions through the default grid to world space and then onto the plan,
// so lengths and areas come out in metres. The item must have its positions set, as they are
// dereferenced unchecked.
engine::Path2 PlanPoints(const DataModel::FloorMapItem& item) {
    engine::Path2 out;
    for (const auto& p : *item.normalizedPositions)
        out.push_back(
            engine::WorldToPlan(FloorController::DefaultGrid().GetWorldPosition({p.x, p.y})));
    return out;
}

// Keeps the order of the level's items, so an index into the result counts items of this type
// alone.
engine::Paths2 Spaces(const DataModel::FloorMapLevel& level, FloorMapItemType type) {
    engine::Paths2 out;
    for (const auto& item : *level.spaces)
        if (item.GetItemType(nullptr) == type) out.push_back(PlanPoints(item));
    return out;
}

// The areas are signed, so a hole wound against its outline is taken off: an outline of 20 with a
// hole of 4 gives 16.
double Area(const engine::Paths2& paths) {
    double a = 0;
    for (const auto& p : paths) a += engine::SignedArea(p);
    return a;
}

// Takes the nearest point over the edges of the given paths, with the modulo closing each path
// from its last point to its first. With no paths the result is infinity, so the point is on no
// wall.
float DistanceToOutline(engine::Vector2 p, const engine::Paths2& outline) {
    float best = std::numeric_limits<float>::infinity();
    for (const auto& path : outline)
        for (size_t i = 0; i < path.size(); ++i)
            best =
                std::min(best, engine::Distance(p, engine::ClosestPointOnSegment(
                                                       p, path[i], path[(i + 1) % path.size()])));
    return best;
}

std::string Where(const Sample& s, size_t floor, const DataModel::FloorMapItem& item) {
    return s.name + " floor " + std::to_string(floor) + " \"" + item.name.value_or("") + "\"";
}

}  // namespace

TEST(SamplePlans, TheCatalogueHoldsFourHomesOrMoreThatPassTheCheck) {
    // Stops here when samples are missing: the other tests loop over the same list and would pass
    // with nothing to check.
    ASSERT_GE(Samples().size(), 4u);
    EXPECT_TRUE(std::any_of(Samples().begin(), Samples().end(),
                            [](const Sample& s) { return s.name == "Family House"; }));
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.plan.version, "v2");
        EXPECT_GT(s.plan.settings.wallsHeight, 0.0f) << "settings are stored";
        ASSERT_TRUE(s.plan.floors && !s.plan.floors->empty());
        for (const auto& level : *s.plan.floors) {
            EXPECT_EQ(level.uniqueId.value_or("").size(), 36u);
            ASSERT_TRUE(level.spaces);
            EXPECT_FALSE(level.GetRoomSpaces().empty());
        }
        // Comparing with an empty list, rather than asking whether it is empty, makes a failure
        // print the problems found.
        EXPECT_EQ(Tovrin::FindPlanProblems(s.plan, s.text), std::vector<std::string>{});
    }
}

TEST(SamplePlans, RoomsAreNamedAndShareWallsWithoutOverlapping) {
    for (const Sample& s : Samples()) {
        for (size_t f = 0; f < s.plan.floors->size(); ++f) {
            const auto& level = (*s.plan.floors)[f];
            for (const auto& item : *level.spaces) {
                const auto type = item.GetItemType(nullptr);
                if (type == FloorMapItemType::Room || type == FloorMapItemType::Outside) {
                    EXPECT_FALSE(item.name.value_or("").empty()) << Where(s, f, item);
                }
            }
            const auto rooms = Spaces(level, FloorMapItemType::Room);
            // Starting b after a compares each pair once and no room with itself. Rooms that share
            // a wall meet in a line, which has no area.
            for (size_t a = 0; a < rooms.size(); ++a)
                for (size_t b = a + 1; b < rooms.size(); ++b)
                    EXPECT_LT(Area(engine::PolygonClipper::Intersection({rooms[a]}, {rooms[b]})),
                              kAreaNoise)
                        << s.name << " floor " << f << ": rooms " << a << " and " << b;
            // Rooms that share walls exactly merge into one building without slits.
            const auto house = engine::PolygonClipper::Union(rooms);
            // A gap inside the house or a room standing apart would add a second path to the
            // union.
            EXPECT_EQ(house.size(), 1u) << s.name << " floor " << f;
            // Overlaps are counted once in the union but twice in the sum: rooms of 12 and 8 that
            // share a wall give 20 both ways, while an overlap of 1 would give 19 against 20.
            EXPECT_NEAR(Area(house), Area(rooms), kAreaNoise) << s.name << " floor " << f;
        }
    }
}

TEST(SamplePlans, OutsideAreasLieAgainstTheHouse) {
    for (const Sample& s : Samples()) {
        for (size_t f = 0; f < s.plan.floors->size(); ++f) {
            const auto& level = (*s.plan.floors)[f];
            const auto house = engine::PolygonClipper::Union(Spaces(level, FloorMapItemType::Room));
            for (const auto& item : *level.spaces) {
                if (item.GetItemType(nullptr) != FloorMapItemType::Outside) continue;
                const engine::Path2 area = PlanPoints(item);
                EXPECT_LT(Area(engine::PolygonClipper::Intersection({area}, house)), kAreaNoise)
                    << Where(s, f, item) << " covers a room";
                // An area that just touches the house shares no surface with it, so it is grown by
                // 5 cm first. Against 3 m of wall that gives about 0.15 square metres of overlap;
                // an area 10 cm away still gives none.
                engine::PolygonOffsetter grow;
                grow.AddPath(area);
                const auto grown = grow.Offset(0.05);
                EXPECT_GT(Area(engine::PolygonClipper::Intersection(grown, house)), kAreaNoise)
                    << Where(s, f, item) << " does not touch the house";
            }
        }
    }
}

TEST(SamplePlans, DoorsAndWindowsSitOnWallsAndWindowsLookOut) {
    for (const Sample& s : Samples()) {
        int doors = 0, windows = 0, waysIn = 0;
        for (size_t f = 0; f < s.plan.floors->size(); ++f) {
            const auto& level = (*s.plan.floors)[f];
            const auto rooms = Spaces(level, FloorMapItemType::Room);
            const auto house = engine::PolygonClipper::Union(rooms);
            for (const auto& item : *level.spaces) {
                const auto type = item.GetItemType(nullptr);
                // Whatever is neither a room nor an outside area goes through the wall check, not
                // just doors and windows.
                if (type == FloorMapItemType::Room || type == FloorMapItemType::Outside) continue;
                ASSERT_EQ(item.normalizedPositions->size(), 1u) << Where(s, f, item);
                const engine::Vector2 at = PlanPoints(item).front();
                EXPECT_LT(DistanceToOutline(at, rooms), kOnWall)
                    << Where(s, f, item) << " is off every wall";
                // Walls between rooms vanish when the rooms are merged, so the outline of the
                // house holds the outer walls alone. A point near a room's outline but not near
                // this one is on an inner wall.
                const bool outer = DistanceToOutline(at, house) < kOnWall;
                if (type == FloorMapItemType::Window) {
                    ++windows;
                    EXPECT_TRUE(outer) << Where(s, f, item) << " is on an inner wall";
                } else if (type == FloorMapItemType::Door) {
                    ++doors;
                    // A way in is a door on an outer wall of the lowest floor; a door to a balcony
                    // upstairs adds to doors but not to this count.
                    if (f == 0 && outer) ++waysIn;
                }
            }
        }
        EXPECT_GT(doors, 0) << s.name;
        EXPECT_GT(windows, 0) << s.name;
        EXPECT_GT(waysIn, 0) << s.name << " has no door to the outside";
    }
}

TEST(SamplePlans, UpperFloorsStandOnTheFloorBelow) {
    for (const Sample& s : Samples()) {
        // Starts at the second floor, so a home with one floor has nothing to compare.
        for (size_t f = 1; f < s.plan.floors->size(); ++f) {
            const auto below = Spaces((*s.plan.floors)[f - 1], FloorMapItemType::Room);
            const auto rooms = Spaces((*s.plan.floors)[f], FloorMapItemType::Room);
            // What remains after taking the rooms below away from the rooms above is the overhang.
            // Outside areas are not in the lower set, so a room standing over a terrace counts as
            // overhanging.
            EXPECT_LT(
                Area(engine::PolygonClipper::Difference(rooms, below, engine::FillRule::NonZero)),
                kAreaNoise)
                << s.name << " floor " << f << " overhangs the floor below";
        }
    }
}

TEST(SamplePlans, EverySampleHasItsTopAndBuildingThumbnails) {
    for (const Sample& s : Samples()) {
        // For the sample Family House the first file is "Floormap_Family House_persp.png", so a
        // renamed plan needs its two pictures renamed with it.
        for (const std::string prefix : {"Floormap_", "Building_"}) {
            const fs::path file =
                Resources() / "EmbeddedThumbnails" / (prefix + s.name + "_persp.png");
            SCOPED_TRACE(file.string());
            engine::Texture2D picture;
            ASSERT_TRUE(picture.LoadImage(ReadAll(file)));
            EXPECT_EQ(picture.width(), 256);
            EXPECT_EQ(picture.height(), 256);
            // A render of nothing is the white background alone.
            int drawn = 0;
            // Looking at every fourth pixel both ways gives 64 x 64 = 4096 samples. Integer
            // division makes the limit 819, so at least 820 samples, about a fifth, must differ
            // from white.
            for (int y = 0; y < picture.height(); y += 4)
                for (int x = 0; x < picture.width(); x += 4)
                    drawn += !(picture.GetPixel(x, y) == engine::Color::white());
            EXPECT_GT(drawn, 64 * 64 / 5);
        }
    }
}
