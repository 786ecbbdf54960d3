#include <gtest/gtest.h>

#include <string>

#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

// The plan's part of the window (left of the 380-pixel menu, under the 76-pixel top bar).
int PixelsApart(const engine::Texture2D& a, const engine::Texture2D& b) {
    int apart = 0;
    for (int y = 0; y < 800 - 76; ++y)
        for (int x = 0; x < 1280 - 380; ++x) {
            const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            apart += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.1f;
        }
    return apart;
}

class GizmosE2ETest : public e2e::WindowRun {};

// A door being drawn shows its width guides (a G typed into its name is only a letter); G
// hides them, G again brings them back, and starting to draw shows them whatever G did last.
TEST_F(GizmosE2ETest, GHidesTheDrawingGuidesAndDrawingShowsThemAgain) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string script =
        "frames 3\nclick \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n"
        "tap-world 0 0\nwait 0.2\ntap-world 4 0\nwait 0.2\ntap-world 4 3\nwait 0.2\n"
        "tap-world 0 3\nwait 0.2\nclick \"Done\"\nwait 0.3\n"
        "click \"Door\"\nwait 0.3\nkey g\nwait 0.1\nkey enter\nwait 0.2\ntap-world 2 0.15\nwait "
        "0.2\n"
        "tap-world 1 3\nwait 0.3\nshot shown.png\n"
        "key g\nwait 0.3\nshot hidden.png\nkey g\nwait 0.3\nshot again.png\n"
        "key g\nwait 0.3\nclick \"Done\"\nwait 0.3\nclick \"Draw\"\nwait 0.3\nshot drawing.png\n"
        "quit\n";
    const fs::path plan = dir / "plan.json";
    Outcome r = Vexlo(Xvfb("1280x800x24"), "edit '" + plan.string() + "' --replay '" +
                                               Write("script.txt", script).string() +
                                               "' --screenshot-dir '" + (dir / "shots").string() +
                                               "' --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const engine::Texture2D shown = Load(dir / "shots" / "shown.png");
    const engine::Texture2D hidden = Load(dir / "shots" / "hidden.png");
    // Two doors' width lines: 0.9 m by a quarter of a metre each, about 48 pixels a metre.
    EXPECT_GT(PixelsApart(shown, hidden), 200);
    EXPECT_EQ(PixelsApart(shown, Load(dir / "shots" / "again.png")), 0);
    EXPECT_EQ(PixelsApart(shown, Load(dir / "shots" / "drawing.png")), 0);
}

}  // namespace
