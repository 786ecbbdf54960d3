/*
 * Draws floor plans by replaying scripted clicks, taps and keys in the editor's window on a
 * virtual display, then judges what the run left behind. A test joins script pieces from the
 * helpers, runs them on a plan path in its own folder, and reads the saved JSON back as simple
 * records in metres. Program and test share no memory: the exit status, the plan file and the
 * screenshots carry the results. A script must therefore save before it quits if its changes are
 * to be checked, and a second run on the same path continues from the first one's plan.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/FloorMapJson.h"
#include "e2e/PlanPixels.h"
#include "e2e/WindowRun.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using namespace Corvane::Designer::DataModel;
using e2e::Outcome;
using engine::Vector3;

// An item as saved: its type, name, points in plan metres (x, z) and directions.
struct Saved {
    // Empty when the file gives no type or name; the item is still listed, so counts include it.
    std::string type, name;
    // May be empty or differ in length, so tests check both sizes before indexing.
    std::vector<Vector3> points, dirs;
};

using e2e::kOriginX;
using e2e::kOriginY;
using e2e::kPixelsPerMetre;
using e2e::Pixel;

// Aims at a window position worked out beforehand from plan metres, so the view must still stand
// where the constants of PlanPixels.h put it.
std::string TouchTap(double x, double z) {
    return "touch-tap " + Pixel(x, z) + "\nwait 0.2\n";
}
std::string TapWorld(double x, double z) {
    // %g prints at most 13 characters, so the longest text needs 48 bytes with its terminator and
    // is never cut.
    char text[64];
    std::snprintf(text, sizeof text, "tap-world %g %g\nwait 0.2\n", x, z);
    return text;
}

// Draws an item of the create button `button` through the corners, keeping the name its naming
// dialog offers.
template <class Tap>
std::string Draw(const char* button, std::vector<std::pair<double, double>> corners, Tap tap) {
    // Enter accepts the offered name before the first tap. The item is left in drawing: the caller
    // must click "Done" itself or append kSaveAndQuit, which begins with that click.
    std::string s = std::string("click \"") + button + "\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (auto [x, z] : corners) s += tap(x, z);
    return s;
}
// Listed around the outline, since neighbours become walls: sides 4, 3, 4, 3 and an area of 12.
const std::vector<std::pair<double, double>> kRoom = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
// Ends the drawing first, then saves; the two frames let the window handle the key before it
// quits.
const char* const kSaveAndQuit = "click \"Done\"\nwait 0.3\nkey ctrl+s\nframes 2\nquit\n";

// Adds no state of its own: runs within a test are linked only by the files under `dir`.
class EditorE2ETest : public e2e::WindowRun {
  protected:
    // Need not exist: the editor then starts an empty plan, and the file appears with the first
    // save.
    fs::path Plan() const { return dir / "plan.json"; }

    Outcome Edit(const fs::path& plan, const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "edit '" + plan.string() + "' --replay '" +
                                              Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }

    // Reads the first floor only. A file that cannot be parsed marks the test as failed and gives
    // an empty list instead of throwing.
    static std::vector<Saved> Items(const fs::path& plan) {
        std::vector<Saved> out;
        FloorMapV2 read;
        try {
            read = DeserializeFloorMapJsonFile(Read(plan));
        } catch (const std::exception& e) {
            ADD_FAILURE() << plan << ": " << e.what();
            return out;
        }
        // A plan without floors or items is no failure here, so callers assert the count before
        // they index.
        if (!read.floors || read.floors->empty() || !read.floors->front().spaces) return out;
        for (const FloorMapItem& item : *read.floors->front().spaces) {
            Saved s{item.type.value_or(""), item.name.value_or(""), {}, {}};
            // Saved positions are fractions of a 50 m square centred on the origin, with their y
            // as the plan's z: 0.5 becomes 0 m and 0.58 becomes 4 m.
            if (item.normalizedPositions)
                for (const Vector3& n : *item.normalizedPositions)
                    s.points.push_back({n.x * 50.0f - 25.0f, 0.0f, n.y * 50.0f - 25.0f});
            if (item.directions) s.dirs = *item.directions;
            out.push_back(s);
        }
        return out;
    }
    // Gives the first match, or null. The pointer goes into `items`, so it dies when that vector
    // is reassigned.
    static const Saved* Find(const std::vector<Saved>& items, const std::string& type) {
        for (const Saved& s : items)
            if (s.type == type) return &s;
        return nullptr;
    }

    // The sides of a closed outline, shortest first.
    static std::vector<float> Sides(const std::vector<Vector3>& points) {
        std::vector<float> out;
        // The modulo joins the last point to the first. The 4 x 3 room gives 4, 3, 4, 3, sorted to
        // 3, 3, 4, 4, so neither the starting corner nor the drawing direction matters.
        for (size_t i = 0; i < points.size(); ++i)
            out.push_back(engine::Distance(points[i], points[(i + 1) % points.size()]));
        std::sort(out.begin(), out.end());
        return out;
    }
};

// How far p lies from the segment a-b.
float OffSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    // t is how far along a-b the foot of p lies, clamped so that points beyond an end are measured
    // to that end. The points a and b must differ, or this divides by zero.
    const float t = std::clamp(engine::Dot(p - a, ab) / engine::Dot(ab, ab), 0.0f, 1.0f);
    return engine::Distance(p, a + ab * t);
}

// All three channels must be low, so a strong colour such as pure blue does not count.
bool Dark(const engine::Color& c) {
    return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f;
}

}  // namespace

TEST_F(EditorE2ETest, ARoomDrawnByClicksOrTouchTapsHasWallsOfFourAndThreeMetres) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string byClicks = Draw("Room", kRoom, TapWorld);
    const std::string byTouch = Draw("Room", kRoom, TouchTap);
    for (const auto& [how, drawing] : {std::pair("clicks", byClicks), {"touch taps", byTouch}}) {
        // Otherwise the touch pass would reopen the room drawn by clicks and save two.
        fs::remove(Plan());
        Outcome r =
            Edit(Plan(), "frames 3\n" + drawing +
                             "wait 0.3\nshot room.png\nclick \"Done\"\nwait 0.3\nshot done.png\n" +
                             kSaveAndQuit);
        ASSERT_EQ(r.status, 0) << how << ": " << r.err;
        const auto items = Items(Plan());
        ASSERT_EQ(items.size(), 1u) << how;
        EXPECT_EQ(items[0].type, "Room");
        EXPECT_EQ(items[0].name, "Room 1");
        const auto sides = Sides(items[0].points);
        ASSERT_EQ(sides.size(), 4u) << how;
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(sides[i], i < 2 ? 3.0f : 4.0f, 0.01f) << how;

        Outcome stats = Vexlo("", "stats '" + Plan().string() + "'");
        ASSERT_EQ(stats.status, 0) << stats.err;
        // Matches the start of the number, so 12.04 would pass as well as 12.0.
        auto at = stats.out.find("\"area\": 12.0");
        EXPECT_NE(at, std::string::npos) << stats.out;

        // The length label over the top wall's middle: dark letters on the light plan while the
        // room is drawn, gone with its points when drawing is done.
        const int x = static_cast<int>(kOriginX + 2.0 * kPixelsPerMetre);
        // The origin's row counts down from the window's top, picture rows count up from the
        // bottom, hence the subtraction from the height of 800.
        const int y = 800 - static_cast<int>(kOriginY - 3.0 * kPixelsPerMetre);
        auto darkShare = [&](const char* name) {
            engine::Texture2D shot = Load(dir / "shots" / name);
            int dark = 0;
            // A box of 60 x 30 pixels, 1800 in all, centred on the wall's middle and reaching up
            // from it.
            for (int dy = 0; dy < 30; ++dy)
                for (int dx = -30; dx < 30; ++dx) dark += Dark(shot.GetPixel(x + dx, y + dy));
            return static_cast<float>(dark) / 1800.0f;
        };
        // Of 1800 pixels, the label needs at least 10 dark ones; after "Done" at most 1 may
        // remain.
        EXPECT_GT(darkShare("room.png"), 0.005f) << how << ": the label above the top wall";
        EXPECT_LT(darkShare("done.png"), 0.001f) << how;
    }
    // Looks at the plan of the last pass, the one drawn by touch.
    Outcome check = Vexlo("", "check '" + Plan().string() + "'");
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_NE(check.out.find("Room 1, Door 0"), std::string::npos) << check.out;
}

TEST_F(EditorE2ETest, OpeningsTappedNearWallsLieOnThemAndADoorFollowsItsMovedWall) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The openings are tapped 0.1 to 0.15 m off their walls on purpose, so only snapping can put
    // them on the line. Each item is ended by "Done" before the next button; for the last one
    // kSaveAndQuit does it.
    std::string first = "frames 3\n" + Draw("Room", kRoom, TapWorld) + "click \"Done\"\n" +
                        Draw("Door", {{2.0, 0.15}}, TapWorld) + "click \"Done\"\n" +
                        Draw("Window", {{3.85, 1.5}}, TapWorld) + "click \"Done\"\n" +
                        Draw("Opening", {{0.1, 1.2}}, TapWorld) + "click \"Done\"\n" +
                        Draw("Outside", {{0, -1}, {4, -1}, {4, -4}, {0, -4}}, TapWorld) +
                        kSaveAndQuit;
    Outcome r = Edit(Plan(), first);
    ASSERT_EQ(r.status, 0) << r.err;
    auto items = Items(Plan());
    ASSERT_EQ(items.size(), 5u);
    const Saved* door = Find(items, "Door");
    ASSERT_TRUE(door && door->points.size() == 1 && door->dirs.size() == 1);
    EXPECT_NEAR(engine::Distance(door->points[0], {2, 0, 0}), 0.0f, 0.01f) << "on the wall z = 0";
    // Either sign is right: the direction may run along the wall both ways.
    EXPECT_NEAR(std::fabs(door->dirs[0].x), 1.0f, 1e-3f) << "along the wall";
    EXPECT_NEAR(door->dirs[0].z, 0.0f, 1e-3f);
    // The window and the opening went onto the walls x = 4 and x = 0, along them.
    for (auto [type, x] : {std::pair("Window", 4.0f), {"Opening", 0.0f}}) {
        const Saved* o = Find(items, type);
        ASSERT_TRUE(o && o->points.size() == 1 && o->dirs.size() == 1) << type;
        EXPECT_NEAR(o->points[0].x, x, 0.01f) << type;
        EXPECT_NEAR(std::fabs(o->dirs[0].z), 1.0f, 1e-3f) << type;
    }
    const Saved* outside = Find(items, "Outside");
    ASSERT_TRUE(outside);
    const auto sides = Sides(outside->points);
    ASSERT_EQ(sides.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(sides[i], i < 2 ? 3.0f : 4.0f, 0.01f);

    // Reopened: a tap inside the room picks it, and its corner (4, 0) is dragged to (5, -1).
    r = Edit(Plan(),
             "wait 1\ntap-world 2 1.5\nwait 0.3\ndrag-world 4 0 5 -1 0.5\nwait 0.5\n"
             "shot moved.png\n" +
                 std::string(kSaveAndQuit));
    ASSERT_EQ(r.status, 0) << r.err;
    // Replaces the vector that `door` pointed into, so the door has to be looked up again below.
    items = Items(Plan());
    const Saved* room = Find(items, "Room");
    door = Find(items, "Door");
    ASSERT_TRUE(room && door && door->points.size() == 1 && door->dirs.size() == 1);
    const auto& p = room->points;
    ASSERT_EQ(p.size(), 4u);
    // Searches all corners, so the test does not depend on where the saved outline starts.
    EXPECT_NE(std::find_if(p.begin(), p.end(),
                           [](Vector3 c) {
                               return engine::Distance(c, {5, 0, -1}) < 0.01f;
                           }),
              p.end())
        << "the corner moved";
    // The door's wall ran from (0, 0) to (4, 0); its right end is the dragged corner.
    const Vector3 a{0, 0, 0}, b{5, 0, -1};
    // A door left behind at (2, 0) would lie about 0.39 m off this wall, far beyond the tolerance.
    EXPECT_LT(OffSegment(door->points[0], a, b), 0.02f) << "the door stays on its moved wall";
    EXPECT_NEAR(std::fabs(engine::Dot(door->dirs[0], engine::Normalized(b - a))), 1.0f, 1e-3f)
        << "along the moved wall";
}

TEST_F(EditorE2ETest, ACornerDeletedFromItsPanelLeavesThreeAndTheSavedPlanReopensAsItWas) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The mouse opens the corner's panel; a finger selects the corner for the delete button.
    const std::pair<const char*, std::string> ways[] = {
        {"panel", "rclick " + Pixel(4, 3) + "\nwait 0.3\nclick \"Delete\"\n"},
        {"delete button", "touch-tap " + Pixel(4, 3) + "\nwait 0.3\nclick \"Delete point\"\n"},
    };
    for (const auto& [how, deletion] : ways) {
        fs::remove(Plan());
        // The corner is deleted while the room is still being drawn; "Done" comes only with
        // kSaveAndQuit.
        Outcome r = Edit(Plan(), "frames 3\n" + Draw("Room", kRoom, TapWorld) + deletion +
                                     "wait 0.3\n" + kSaveAndQuit);
        ASSERT_EQ(r.status, 0) << how << ": " << r.err;
        auto items = Items(Plan());
        ASSERT_EQ(items.size(), 1u) << how;
        ASSERT_EQ(items[0].points.size(), 3u) << how;
        for (const Vector3& c : items[0].points)
            EXPECT_GT(engine::Distance(c, {4, 0, 3}), 0.01f) << how << ": the corner is gone";
    }

    // The three-cornered plan of the last pass, already in the editor's own form, so saving it
    // again can be compared byte for byte.
    const std::string saved = Read(Plan());
    Outcome r = Edit(Plan(), "frames 30\nkey ctrl+s\nframes 2\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(Plan()), saved) << "opened and saved again, the same plan";
}

TEST_F(EditorE2ETest, AFileThatCannotBeReadLeavesAnEmptyPlanWithAnAlertAndStaysAsItWas) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The alert's OK button can be clicked only when the alert is shown.
    const char* script = "frames 3\nwait 0.5\nclick \"OkBtn\"\nwait 0.6\nquit\n";
    struct Row {
        const char* name;
        std::string text;
    };
    // The second text starts with a zero byte, so its length of 4 is given; without it the string
    // would be empty.
    for (const Row& row : {Row{"not JSON", "{ \"version\": \"v2\", \"floors\": [ {"},
                           Row{"not text", std::string("\x00\xff{[", 4)}}) {
        { std::ofstream(Plan(), std::ios::binary) << row.text; }
        Outcome r = Edit(Plan(), script);
        EXPECT_EQ(r.status, 0) << row.name << ": " << r.err;
        // The script never presses save, so the bytes must match exactly.
        EXPECT_EQ(Read(Plan()), row.text) << row.name << ": the file is untouched";
    }
    // The file has to go first, because a folder cannot be created under a name that a file holds.
    fs::remove(Plan());
    fs::create_directories(Plan());
    EXPECT_EQ(Edit(Plan(), script).status, 0) << "a folder where the plan should be";

    // A new plan is written only when saved; a save that fails says so and writes nothing.
    const fs::path missing = dir / "new.json";
    EXPECT_EQ(Edit(missing, "frames 3\nquit\n").status, 0);
    EXPECT_FALSE(fs::exists(missing));
    const fs::path unwritable = dir / "no-such-folder" / "plan.json";
    // The save comes before the shared script, whose click on the alert then answers the failed
    // save.
    Outcome r = Edit(unwritable, "frames 3\nkey ctrl+s\n" + std::string(script));
    EXPECT_EQ(r.status, 0) << r.err;
    // Checks the folder and not just the file: a failed save must not create the path either.
    EXPECT_FALSE(fs::exists(unwritable.parent_path()));
}

TEST_F(EditorE2ETest, TheSampleHouseSavedUnchangedKeepsTheWayItsOpeningsFace) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path sample =
        fs::path(engine::Resources::root()) / "EmbeddedFloorMaps" / "Family House.json";
    // Works on a copy, so the save does not touch the sample among the resources.
    fs::copy_file(sample, Plan());
    Outcome r = Edit(Plan(), "wait 1\nshot plan.png\nkey ctrl+s\nframes 2\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Proves that the save really rewrote the file; if the two were identical, the comparison
    // below would show nothing.
    ASSERT_NE(Read(Plan()), Read(sample)) << "written back in the editor's own form";
    const FloorMapV2 before = DeserializeFloorMapJsonFile(Read(sample));
    const FloorMapV2 after = DeserializeFloorMapJsonFile(Read(Plan()));
    ASSERT_TRUE(before.floors && after.floors);
    ASSERT_EQ(after.floors->size(), before.floors->size());
    // Floors, items and directions are paired by index, so the save must also keep their order.
    for (size_t f = 0; f < before.floors->size(); ++f) {
        const auto& was = *(*before.floors)[f].spaces;
        const auto& is = *(*after.floors)[f].spaces;
        ASSERT_EQ(is.size(), was.size()) << "floor " << f;
        for (size_t i = 0; i < was.size(); ++i) {
            ASSERT_TRUE(is[i].directions && was[i].directions) << *was[i].name;
            ASSERT_EQ(is[i].directions->size(), was[i].directions->size()) << *was[i].name;
            // Allows for rounding in the rewritten numbers only; a unit direction turned to face
            // the other way would be 2 apart.
            for (size_t k = 0; k < was[i].directions->size(); ++k)
                EXPECT_LT(engine::Distance((*is[i].directions)[k], (*was[i].directions)[k]), 1e-4f)
                    << *was[i].name << " point " << k;
        }
    }
}
