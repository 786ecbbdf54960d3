#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/Pixels.h"
#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Difference;
using e2e::Outcome;
using e2e::RoofRed;
using e2e::Share;
using e2e::Wood;

// The interface's accent, on a chosen or lit button.
bool Accent(const engine::Color& c) {
    return c.b > 0.7f && c.r < 0.35f;
}
// A control point's blue dot.
bool PointBlue(const engine::Color& c) {
    return c.b > 0.85f && c.r < 0.35f && c.g > 0.45f && c.g < 0.7f;
}

// The 3D part of the window: right of the view buttons, left of the menu, under the top bar.
constexpr int kSceneX0 = 250, kSceneY0 = 100, kSceneX1 = 880, kSceneY1 = 780;
// The middles of the "Roof" and "Walls" buttons below the view buttons, at 1280 x 800, and
// their left edges.
constexpr int kRoofX = 70, kWallsX = 176, kShellRowY = 522;
constexpr int kRoofLeft = 24, kWallsLeft = 126;
// The middles of the "Plan" and "3D" view buttons, left edge with "Roof".
constexpr int kPlanY = 126, kOrbitY = 186;

// The editor at 1280 x 800 on the shipped sample home, or on a new plan when `sample` is false.
class ShellVisibilityE2ETest : public e2e::WindowRun {
  protected:
    Outcome Edit(const std::string& script, bool sample = true) const {
        const fs::path plan = dir / "home.json";
        if (sample) fs::copy_file(SamplePlan(), plan, fs::copy_options::overwrite_existing);
        return Vexlo(Xvfb("1280x800x24"), "edit '" + plan.string() + "' --replay '" +
                                              Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }
    // The app from its start screen, where a project has floors and their preview.
    Outcome Start(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "--replay '" + Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }
    engine::Texture2D Shot(const char* name) const { return Load(dir / "shots" / name); }
    float Roof(const char* name) const {
        return Share(Shot(name), kSceneX0, kSceneY0, kSceneX1, kSceneY1, RoofRed);
    }
    // Whether the button whose left edge is at `left` and middle at `y` is lit: its colour
    // beside its label.
    bool Lit(const char* name, int left, int y = kShellRowY) const {
        return Share(Shot(name), left + 6, y - 8, left + 14, y + 8, Accent) > 0.5f;
    }
};

}  // namespace

// R takes the roof off the 3D house so its rooms show, E its exterior walls; each key again
// brings its part back. The plan from above has no exterior walls over its rooms until E.
TEST_F(ShellVisibilityE2ETest, RAndETakeOffAndBringBackTheRoofAndTheExteriorWalls) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The pointer rests over the house: keys typed over the interface are not shortcuts.
    Outcome r = Edit(
        "frames 3\nscroll 450 700 0\nwait 0.5\nshot plan.png\nkey e\nwait 0.3\n"
        "shot plan_walls.png\nkey e\nwait 0.3\nclick \"3D\"\nwait 1\nscroll 450 700 0\n"
        "shot orbit.png\nkey r\nwait 0.3\nshot no_roof.png\nkey e\nwait 0.3\n"
        "shot no_walls.png\nkey r\nwait 0.3\nkey e\nwait 0.3\nshot back.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_GT(Difference(Shot("plan.png"), Shot("plan_walls.png")), 0.002f)
        << "the exterior walls' tops around and between the rooms";
    EXPECT_GT(Roof("orbit.png"), 0.06f);
    EXPECT_LT(Roof("no_roof.png"), 0.01f);
    EXPECT_GT(Share(Shot("no_roof.png"), kSceneX0, kSceneY0, kSceneX1, kSceneY1, Wood), 0.01f)
        << "the rooms' floors";
    EXPECT_GT(Difference(Shot("no_roof.png"), Shot("no_walls.png")), 0.01f)
        << "the brick gives way to the rooms' own walls";
    EXPECT_LT(Difference(Shot("orbit.png"), Shot("back.png")), 0.002f);
}

// A room drawn in the plan and then opened for drawing in the 3D view: the roof comes off so
// that its points show.
TEST_F(ShellVisibilityE2ETest, DrawingInTheThreeDViewTakesTheRoofOffThePoints) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = Edit(
        "frames 3\nclick \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n"
        "tap-world 0 0\nwait 0.2\ntap-world 4 0\nwait 0.2\ntap-world 4 3\nwait 0.2\n"
        "tap-world 0 3\nwait 0.2\nclick \"Done\"\nwait 0.3\n"
        "click \"3D\"\nwait 1\nshot orbit.png\nclick \"Draw\"\nwait 0.5\nshot draw.png\nquit\n",
        false);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(Roof("orbit.png"), 0.05f);
    EXPECT_EQ(Share(Shot("orbit.png"), kSceneX0, kSceneY0, kSceneX1, kSceneY1, PointBlue), 0.0f);
    // What red is left is the brick's.
    EXPECT_LT(Roof("draw.png"), Roof("orbit.png") * 0.2f);
    EXPECT_GT(Share(Shot("draw.png"), kSceneX0, kSceneY0, kSceneX1, kSceneY1, PointBlue), 0.0f)
        << "the corners in front of the walls";
    EXPECT_TRUE(Lit("draw.png", kWallsLeft));
    EXPECT_FALSE(Lit("draw.png", kRoofLeft));
}

// "Roof" and "Walls" appear with the 3D view, lit while their part shows; a click or a finger's
// tap on either hides or shows its part. The plan has neither button.
TEST_F(ShellVisibilityE2ETest, TheRoofAndWallsButtonsAnswerClicksAndTaps) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = Edit(
        "frames 3\nwait 0.5\nshot plan.png\nclick \"3D\"\nwait 1\nshot orbit.png\n"
        "click \"Roof\"\nwait 0.3\nshot no_roof.png\n"
        "touch-tap " +
        std::to_string(kWallsX) + " " + std::to_string(kShellRowY) +
        "\nwait 0.3\nshot no_walls.png\n"
        "touch-tap " +
        std::to_string(kRoofX) + " " + std::to_string(kShellRowY) +
        "\nwait 0.3\nshot roof_again.png\nclick \"Walls\"\nwait 0.3\nshot back.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;

    const engine::Texture2D plan = Shot("plan.png");
    EXPECT_LT(Share(plan, 24, kShellRowY - 20, 228, kShellRowY + 20, Accent), 0.01f);
    const struct {
        const char* shot;
        bool roof, walls;
    } steps[] = {{"orbit.png", true, true},
                 {"no_roof.png", false, true},
                 {"no_walls.png", false, false},
                 {"roof_again.png", true, false},
                 {"back.png", true, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.shot);
        EXPECT_EQ(Lit(s.shot, kRoofLeft), s.roof);
        EXPECT_EQ(Lit(s.shot, kWallsLeft), s.walls);
        EXPECT_EQ(Roof(s.shot) > 0.05f, s.roof);
    }
    EXPECT_GT(Difference(Shot("roof_again.png"), Shot("orbit.png")), 0.005f)
        << "under the roof, the rooms' walls in place of the brick";
    EXPECT_LT(Difference(Shot("orbit.png"), Shot("back.png")), 0.002f);
}

// The preview shows the whole house, roofs and exterior walls, even from the plan view's button,
// and the "3D" button is lit for it; R takes every storey's roof off; leaving the preview gives
// the plan view its look and its lit button back. In the preview "Plan" shows the building from
// above.
TEST_F(ShellVisibilityE2ETest, ThePreviewShowsTheWholeHouseAndLeavingItGivesThePlanItsLookBack) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = Start(
        "frames 3\nwait 0.5\nclick \"Open project\"\nwait 0.5\nclick \"Sample homes\"\nwait 1\n"
        "click \"Family House\"\nwait 2\nkey escape\nwait 0.5\nclick \"Cancel\"\nwait 0.3\n"
        "click \"Floors\"\nwait 0.5\nclick \"Preview\"\nwait 2\nshot preview.png\n"
        "scroll 450 700 0\nkey r\nwait 0.3\nshot no_roofs.png\nkey r\nwait 0.3\n"
        "click \"Exit preview\"\nwait 1.5\nshot left.png\n"
        "click \"Floors\"\nwait 0.5\nclick \"Preview\"\nwait 2\nclick \"Plan\"\nwait 1.5\n"
        "shot from_above.png\nclick \"Exit preview\"\nwait 1.5\nshot left_again.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(Roof("preview.png"), 0.05f);
    EXPECT_LT(Roof("no_roofs.png"), Roof("preview.png") * 0.5f);
    EXPECT_GT(Share(Shot("no_roofs.png"), kSceneX0, kSceneY0, kSceneX1, kSceneY1, Wood), 0.005f)
        << "the upper floor's rooms";
    EXPECT_LT(Roof("left.png"), 0.005f) << "neither roof nor brick";
    EXPECT_LT(Roof("from_above.png"), 0.005f);
    EXPECT_GT(Share(Shot("from_above.png"), kSceneX0, kSceneY0, kSceneX1, kSceneY1, Wood), 0.02f)
        << "the upper floor's rooms from above";
    const struct {
        const char* shot;
        bool plan;
    } chips[] = {{"preview.png", false},
                 {"left.png", true},
                 {"from_above.png", true},
                 {"left_again.png", true}};
    for (const auto& c : chips) {
        SCOPED_TRACE(c.shot);
        EXPECT_EQ(Lit(c.shot, kRoofLeft, kPlanY), c.plan);
        EXPECT_EQ(Lit(c.shot, kRoofLeft, kOrbitY), !c.plan);
    }
    EXPECT_LT(Difference(Shot("left.png"), Shot("left_again.png")), 0.01f);
}
