#include <gtest/gtest.h>

#include <string>

#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

// The plan's part of the window (left of the 380-pixel menu, under the 76-pixel top bar), from
// column `left` to column `right`.
int PixelsApart(const engine::Texture2D& a, const engine::Texture2D& b, int left = 0,
                int right = 1280 - 380) {
    int apart = 0;
    for (int y = 0; y < 800 - 76; ++y)
        for (int x = left; x < right; ++x) {
            const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            apart += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.1f;
        }
    return apart;
}

// The column of the view buttons and the guides' chip, and the plan beside it.
constexpr int kColumnRight = 220;

class GizmosE2ETest : public e2e::WindowRun {
  protected:
    // A room and a door being drawn in it, whose width guides show, then `then`.
    Outcome Draw(const std::string& then) const {
        const std::string script =
            "frames 3\nclick \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n"
            "tap-world 0 0\nwait 0.2\ntap-world 4 0\nwait 0.2\ntap-world 4 3\nwait 0.2\n"
            "tap-world 0 3\nwait 0.2\nclick \"Done\"\nwait 0.3\n"
            "click \"Door\"\nwait 0.3\nkey enter\nwait 0.2\ntap-world 2 0.15\nwait 0.2\n"
            "tap-world 1 3\nwait 0.3\n" +
            then + "quit\n";
        const fs::path plan = dir / "plan.json";
        return Vexlo(Xvfb("1280x800x24"), "edit '" + plan.string() + "' --replay '" +
                                              Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }
    engine::Texture2D Shot(const char* name) const { return Load(dir / "shots" / name); }
};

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

// The "Guides" chip does what G does, for hands without a keyboard, and shows which way the
// guides are whoever switched them last. (G only counts off the interface: it is pressed
// before the pointer goes to the chip.)
TEST_F(GizmosE2ETest, TheGuidesChipHidesAndShowsTheGuidesAndShowsWhetherTheyAreShown) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = Draw(
        "shot shown.png\nkey g\nwait 0.3\nshot bykey.png\n"
        "click \"Guides\"\nwait 0.3\nshot again.png\nclick \"Guides\"\nwait 0.3\n"
        "shot hidden.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const engine::Texture2D shown = Shot("shown.png"), byKey = Shot("bykey.png");
    EXPECT_GT(PixelsApart(shown, byKey, kColumnRight), 200) << "G hid the guides";
    EXPECT_GT(PixelsApart(shown, byKey, 0, kColumnRight), 2000) << "and the chip shows it";
    EXPECT_EQ(PixelsApart(shown, Shot("again.png"), kColumnRight), 0) << "the chip shows them";
    EXPECT_EQ(PixelsApart(byKey, Shot("hidden.png"), kColumnRight), 0) << "and hides them";
}

}  // namespace
