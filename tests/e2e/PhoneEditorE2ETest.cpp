#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace {

using e2e::Outcome;

bool Accent(const engine::Color& c) {
    return c.b > 0.7f && c.r < 0.35f;
}
bool RoofRed(const engine::Color& c) {
    return c.r > 0.45f && c.r > c.g * 2.0f && c.r > c.b * 2.5f;
}
// The plan's paper and its grid lines: white to pale blue, bluer than the chips' grey.
bool Paper(const engine::Color& c) {
    return c.b > 0.98f && c.r > 0.8f;
}

// Share of pixels in [x0, x1) x [y0, y1), rows counted from the top, that pass `test`.
template <class F>
float Share(const engine::Texture2D& t, int x0, int y0, int x1, int y1, F test) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) hits += test(t.GetPixel(x, t.height() - 1 - y));
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

float Difference(const engine::Texture2D& a, const engine::Texture2D& b) {
    int changed = 0, all = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2, ++all) {
            engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f;
        }
    return all ? static_cast<float>(changed) / static_cast<float>(all) : 0.0f;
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

    // The plan lies between the top bar (72 pixels) and the menu's sheet (from 740 down); the
    // house starts 145 pixels from the left. Left of it only the rows' band holds buttons.
    EXPECT_GT(Share(plan, 0, 72, 140, 740, Paper), 0.75f) << "the plan's left part";
    EXPECT_GT(Share(plan, 0, 230, 140, 740, Paper), 0.97f) << "below the rows";
    EXPECT_GT(Share(plan, 0, 72, 720, 230, Paper), 0.25f) << "between and beside the chips";

    // The chosen view's chip in the accent: "Plan" leads the rows at the top left.
    EXPECT_GT(Share(plan, 25, 95, 90, 130, Accent), 0.5f);
    EXPECT_LT(Share(orbit, 25, 95, 90, 130, Accent), 0.1f);
    EXPECT_GT(Share(back, 25, 95, 90, 130, Accent), 0.5f);
    EXPECT_LT(Share(plan, 0, 230, 720, 740, RoofRed), 0.01f);
    EXPECT_GT(Share(orbit, 0, 230, 720, 740, RoofRed), 0.03f) << "the house with its roof";
    EXPECT_LT(Difference(plan, back), 0.002f) << "the plan as it was";
}
