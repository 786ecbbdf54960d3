#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/Pixels.h"
#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace {

using e2e::Difference;
using e2e::Outcome;
using e2e::RoofRed;
using e2e::Share;

bool Accent(const engine::Color& c) {
    return c.b > 0.7f && c.r < 0.35f;
}
// The plan's paper and its grid lines: white to pale blue, bluer than the chips' grey.
bool Paper(const engine::Color& c) {
    return c.b > 0.98f && c.r > 0.8f;
}

class PhoneEditorE2ETest : public e2e::WindowRun {};

}  // namespace

// On a phone held upright (360 x 640 points at two pixels a point) a sample opens in the editor:
// the view buttons are rows along the top of the plan, so that the plan's left part beside the
// house shows its grid, where a column of buttons stood; "3D" opens the house with its roof and
// "Plan" brings the plan back as it was.
TEST_F(PhoneEditorE2ETest, TheViewButtonsLeaveThePlanFreeAndStillSwitchTheViews) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string script =
        "frames 3\nclick \"Open project\"\nwait 0.3\nclick \"Sample homes\"\nwait 0.3\n"
        "click \"Country Cottage\"\nwait 1.5\nshot plan.png\n"
        "click \"3D\"\nwait 1\nshot orbit.png\nclick \"Plan\"\nwait 1.5\nshot back.png\nquit\n";
    Outcome r = Vexlo(Xvfb("720x1280x24"), "--window-size 720x1280 --pixel-density 2 --replay '" +
                                               Write("script.txt", script).string() +
                                               "' --screenshot-dir '" + (dir / "shots").string() +
                                               "' --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const engine::Texture2D plan = Load(dir / "shots" / "plan.png");
    const engine::Texture2D orbit = Load(dir / "shots" / "orbit.png");
    const engine::Texture2D back = Load(dir / "shots" / "back.png");

    // The plan lies between the top bar (140 pixels: its chips are 48 points high) and the
    // menu's sheet (from 740 down); the rows of view buttons end above 500, the house starts
    // 145 pixels from the left. Left of it only the rows' band holds buttons.
    EXPECT_GT(Share(plan, 0, 140, 140, 740, Paper), 0.5f) << "the plan's left part";
    EXPECT_GT(Share(plan, 0, 500, 140, 740, Paper), 0.97f) << "below the rows";
    EXPECT_GT(Share(plan, 0, 140, 720, 500, Paper), 0.2f) << "between and beside the chips";

    // The chosen view's chip in the accent: "Plan" leads the rows at the top left.
    EXPECT_GT(Share(plan, 40, 180, 135, 255, Accent), 0.5f);
    EXPECT_LT(Share(orbit, 40, 180, 135, 255, Accent), 0.1f);
    EXPECT_GT(Share(back, 40, 180, 135, 255, Accent), 0.5f);
    EXPECT_LT(Share(plan, 0, 500, 720, 740, RoofRed), 0.01f);
    EXPECT_GT(Share(orbit, 0, 500, 720, 740, RoofRed), 0.03f) << "the house with its roof";
    EXPECT_LT(Difference(plan, back), 0.002f) << "the plan as it was";
}

// On the phone a new project's room is drawn by taps and saved from the top bar, which keeps
// undo, redo and "Save" beside the project's name and has "Projects" and "Settings" in its
// "More" list: each opens from there, and the project list holds the saved project.
TEST_F(PhoneEditorE2ETest, ANewProjectIsDrawnByTapsAndTheMoreListOpensSettingsAndProjects) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::string script =
        "frames 3\nclick \"New project\"\nwait 0.3\ntype \"Phone home\"\nkey enter\nwait 0.5\n"
        "click \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (const char* corner : {"-1 -0.5", "1 -0.5", "1 0.5", "-1 0.5"})
        script += std::string("tap-world ") + corner + "\nwait 0.2\n";
    script +=
        "click \"Done\"\nwait 0.3\nclick \"Save\"\nwait 0.5\nshot bar.png\n"
        "click \"More\"\nwait 0.3\nshot more.png\nclick \"Settings\"\nwait 0.8\n"
        "shot settings.png\nclick \"Close\"\nwait 0.8\nclick \"More\"\nwait 0.3\n"
        "click \"Projects\"\nwait 1\nshot projects.png\nquit\n";
    Outcome r = Vexlo(Xvfb("720x1280x24"), "--window-size 720x1280 --pixel-density 2 --replay '" +
                                               Write("script.txt", script).string() +
                                               "' --screenshot-dir '" + (dir / "shots").string() +
                                               "' --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string saved = Read(dir / "data" / "FloorMaps" / "Phone home.json");
    EXPECT_NE(saved.find("\"Room 1\""), std::string::npos) << "the drawn room is saved";

    const engine::Texture2D bar = Load(dir / "shots" / "bar.png");
    const engine::Texture2D more = Load(dir / "shots" / "more.png");
    const engine::Texture2D settings = Load(dir / "shots" / "settings.png");
    const engine::Texture2D projects = Load(dir / "shots" / "projects.png");
    // "Save" in the accent at the bar's right end, a fingertip high (48 points are 96 pixels).
    EXPECT_GT(Share(bar, 540, 30, 690, 110, Accent), 0.6f) << "Save";
    // The list opens under the bar's right end, over the view buttons.
    auto white = [](const engine::Color& c) { return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f; };
    EXPECT_GT(Difference(bar, more), 0.02f) << "the More list";
    // The settings panel covers the screen's width from the left; the list is gone.
    EXPECT_GT(Share(settings, 0, 160, 680, 1280, white), 0.5f) << "the settings panel";
    EXPECT_GT(Difference(settings, projects), 0.05f) << "the project list over the editor";
}
