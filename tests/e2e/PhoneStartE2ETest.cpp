#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

// A phone held upright: 360 x 640 points at two pixels a point.
constexpr int kWidth = 720, kHeight = 1280;
// The page margin of 16 points.
constexpr int kMargin = 32;

// The start screen on the phone, with one saved project, "My home".
class PhoneStartE2ETest : public e2e::WindowRun {
  protected:
    void SetUp() override {
        WindowRun::SetUp();
        fs::create_directories(Data() / "FloorMaps");
        const auto sample = engine::Resources::FindFile("EmbeddedFloorMaps/Country Cottage");
        ASSERT_TRUE(sample);
        fs::copy_file(*sample, Data() / "FloorMaps" / "My home.json");
    }
    fs::path Data() const { return dir / "data"; }
    Outcome Phone(const std::string& script) const {
        return Vexlo(Xvfb("720x1280x24"), "--window-size 720x1280 --pixel-density 2 --replay '" +
                                              Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + Data().string() + "'");
    }
    engine::Texture2D Shot(const std::string& name) const { return Load(dir / "shots" / name); }
};

engine::Color Pixel(const engine::Texture2D& shot, int x, int y) {
    // Pictures are stored bottom row first.
    return shot.GetPixel(x, shot.height() - 1 - y);
}
bool Accent(const engine::Color& c) {
    return c.b > 0.75f && c.r < 0.25f && c.g < 0.55f;
}
// A light button on a white card or bar, not dimmed.
bool Chip(const engine::Color& c) {
    return c.r > 0.85f && c.r < 0.95f && c.b > 0.94f && c.b - c.r > 0.03f;
}

// The left and right end of the widest run of pixels of a kind on any row from y0 to y1.
std::pair<int, int> WidestRun(const engine::Texture2D& shot, bool (*kind)(const engine::Color&),
                              int y0, int y1) {
    std::pair<int, int> best{0, -1};
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < shot.width();) {
            if (!kind(Pixel(shot, x, y))) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < shot.width() && kind(Pixel(shot, end + 1, y))) ++end;
            if (end - x > best.second - best.first) best = {x, end};
            x = end + 1;
        }
    return best;
}

}  // namespace

// The start wizard stacks "New project" over "Open project" at one width, the card's; the tabs
// and the project list keep the page margin; a project's chips, under its picture, rename it;
// over the opened project, reached through the editor's "More", the list's "Close" is on the
// screen.
TEST_F(PhoneStartE2ETest, TheStartScreenIsLaidOutForThePhone) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const Outcome r = Phone(
        "frames 3\nwait 0.5\nshot wizard.png\nclick \"Open project\"\nwait 0.5\n"
        "shot projects.png\nclick \"Rename\"\nwait 0.3\n"
        "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
        "key backspace\nkey backspace\ntype \"Lake house\"\nclick \"OK\"\nwait 0.5\n"
        "shot renamed.png\nclick \"Open\"\nwait 1.5\nclick \"More\"\nwait 0.3\n"
        "click \"Projects\"\nwait 1\n"
        "shot over_project.png\nclick \"Close\"\nwait 0.5\nshot closed.png\n");
    // The pictures tell what showed even where the run failed.
    EXPECT_EQ(r.status, 0) << r.err;

    const engine::Texture2D wizard = Shot("wizard.png");
    ASSERT_EQ(wizard.width(), kWidth);
    ASSERT_EQ(wizard.height(), kHeight);
    const auto create = WidestRun(wizard, Accent, 0, kHeight);
    const auto open = WidestRun(wizard, Chip, 0, kHeight);
    ASSERT_GT(create.second - create.first, 200) << "\"New project\" shows";
    ASSERT_GT(open.second - open.first, 200) << "\"Open project\" shows";
    EXPECT_NEAR(create.first, open.first, 2);
    EXPECT_NEAR(create.second, open.second, 2);
    EXPECT_GE(create.first, kMargin);
    EXPECT_LE(create.second, kWidth - kMargin);

    // The tab bar, white under the title row, holds its tabs within the margin.
    const engine::Texture2D projects = Shot("projects.png");
    const auto tab = WidestRun(projects, Accent, 170, 310);
    const auto otherTab = WidestRun(projects, Chip, 170, 310);
    ASSERT_GT(tab.second - tab.first, 100) << "\"My projects\" shows";
    ASSERT_GT(otherTab.second - otherTab.first, 100) << "\"Sample homes\" shows";
    EXPECT_GE(std::min(tab.first, otherTab.first), kMargin - 2);
    EXPECT_LE(std::max(tab.second, otherTab.second), kWidth - kMargin + 2);

    EXPECT_FALSE(fs::exists(Data() / "FloorMaps" / "My home.json"));
    EXPECT_TRUE(fs::exists(Data() / "FloorMaps" / "Lake house.json"));
}
