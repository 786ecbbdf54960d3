#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/PlanPixels.h"
#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

using e2e::kOriginX;
using e2e::kOriginY;
using e2e::kPixelsPerMetre;
using e2e::Pixel;
// The picture's row and column of a plan point (its rows run bottom up).
int Column(double x) {
    return static_cast<int>(std::lround(kOriginX + x * kPixelsPerMetre));
}
int Row(double z) {
    return 800 - static_cast<int>(std::lround(kOriginY - z * kPixelsPerMetre));
}

std::string TapWorld(double x, double z) {
    char text[64];
    std::snprintf(text, sizeof text, "tap-world %g %g\nwait 0.2\n", x, z);
    return text;
}

// A room through the corners, keeping the name its naming dialog offers.
std::string DrawRoom(const std::vector<std::pair<double, double>>& corners) {
    std::string s = "click \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (auto [x, z] : corners) s += TapWorld(x, z);
    return s + "wait 0.3\n";
}
const char* const kSaveAndQuit = "click \"Done\"\nwait 0.3\nkey ctrl+s\nframes 2\nquit\n";

// The 4 x 3 room; the length label of its wall from (0, 0) to (4, 0) lies 0.2 below its middle.
const std::vector<std::pair<double, double>> kRoom = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};

bool Dark(const engine::Color& c) {
    return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f;
}

class DimensionsE2ETest : public e2e::WindowRun {
  protected:
    fs::path Plan() const { return dir / "plan.json"; }

    Outcome Edit(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "edit '" + Plan().string() + "' --replay '" +
                                              Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }

    // The outline of the first floor as `vexlo stats` gives it, (x, z) in metres.
    std::vector<std::pair<double, double>> Outline() const {
        Outcome stats = Vexlo("", "stats '" + Plan().string() + "'");
        EXPECT_EQ(stats.status, 0) << stats.err;
        std::vector<std::pair<double, double>> out;
        try {
            const auto json = nlohmann::json::parse(stats.out);
            for (const auto& p : json.at("floors").at(0).at("outline").at(0))
                out.emplace_back(p.at(0).get<double>(), p.at(1).get<double>());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << stats.out;
        }
        return out;
    }
    static double Side(const std::vector<std::pair<double, double>>& outline,
                       std::pair<double, double> a, std::pair<double, double> b) {
        auto at = [&](std::pair<double, double> p) {
            return std::find_if(outline.begin(), outline.end(), [&](auto q) {
                return std::hypot(q.first - p.first, q.second - p.second) < 0.01;
            });
        };
        if (at(a) == outline.end() || at(b) == outline.end()) return -1;
        return std::hypot(at(a)->first - at(b)->first, at(a)->second - at(b)->second);
    }
};

}  // namespace

TEST_F(DimensionsE2ETest, ALengthTypedIntoATappedLabelMakesTheWallThatLongToTheMillimetre) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::pair<const char*, std::string> taps[] = {
        {"click", TapWorld(2, -0.2)},
        {"touch", "touch-tap " + Pixel(2, -0.2) + "\nwait 0.3\n"},
    };
    for (const auto& [how, tap] : taps) {
        fs::remove(Plan());
        Outcome r = Edit("frames 3\n" + DrawRoom(kRoom) + tap +
                         "wait 0.3\nshot field.png\ntype \"3.75\"\nkey enter\nwait 0.3\n"
                         "shot set.png\n" +
                         kSaveAndQuit);
        ASSERT_EQ(r.status, 0) << how << ": " << r.err;
        const auto outline = Outline();
        ASSERT_EQ(outline.size(), 4u) << how;
        EXPECT_NEAR(Side(outline, {0, 0}, {3.75, 0}), 3.75, 0.001) << how;
        // The other walls follow the moved corner; the far ones stay.
        EXPECT_NEAR(Side(outline, {3.75, 0}, {4, 3}), std::hypot(0.25, 3.0), 0.001) << how;
        EXPECT_NEAR(Side(outline, {4, 3}, {0, 3}), 4.0, 0.001) << how;
    }
}

TEST_F(DimensionsE2ETest, LengthsThatAreNoneAreRefusedWithAMessageAndChangeNothing) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // After each refusal the field holds the refused text, selected: the next one replaces it.
    std::string bad;
    for (const char* text : {"abc", "-1", "0", "1e9"})
        bad += std::string("type \"") + text + "\"\nkey enter\nwait 0.2\n";
    bad += "key backspace\nkey enter\nwait 0.3\nshot refused.png\nclick \"Cancel\"\nwait 0.3\n";
    Outcome r = Edit("frames 3\n" + DrawRoom(kRoom) + TapWorld(2, -0.2) + bad + kSaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto outline = Outline();
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_NEAR(Side(outline, {0, 0}, {4, 0}), 4.0, 1e-4);
    EXPECT_NEAR(Side(outline, {4, 0}, {4, 3}), 3.0, 1e-4);

    // The card tells why, in red, under the field.
    engine::Texture2D shot = Load(dir / "shots" / "refused.png");
    int red = 0;
    for (int y = 300; y < 500; ++y)
        for (int x = 420; x < 860; ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            red += c.r > 0.55f && c.g < 0.35f && c.b < 0.35f;
        }
    EXPECT_GT(red, 100) << "the refusal's message";
}

// Escape closes the length field and nothing else: the room still draws, so the next tap on the
// plan is its fifth corner. Escape again ends the drawing: the tap after it adds none.
TEST_F(DimensionsE2ETest, EscapeInTheLengthFieldClosesItAndTheRoomGoesOnDrawing) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = Edit("frames 3\n" + DrawRoom(kRoom) + TapWorld(2, -0.2) +
                     "wait 0.3\ntype \"1\"\nkey escape\nwait 0.3\nshot closed.png\n" +
                     TapWorld(2, 5) + "key escape\nwait 0.3\n" + TapWorld(6, 1.5) +
                     "shot after.png\nkey ctrl+s\nframes 2\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto outline = Outline();
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_NEAR(Side(outline, {0, 0}, {4, 0}), 4.0, 1e-4) << "the typed length was not applied";
    EXPECT_NEAR(Side(outline, {4, 3}, {2, 5}), std::hypot(2.0, 2.0), 1e-4);
    EXPECT_NEAR(Side(outline, {2, 5}, {0, 3}), std::hypot(2.0, 2.0), 1e-4);
}

TEST_F(DimensionsE2ETest, AnLShapedRoomShowsItsNameAndAreaOnItsFloorUntilItIsTooSmallToHoldThem) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // Each corner goes into the closing wall, so that the taps draw the L in this order.
    const std::vector<std::pair<double, double>> l = {{0, 5}, {0, 0}, {6, 0},
                                                      {6, 2}, {2, 2}, {2, 5}};
    Outcome r = Edit("frames 3\n" + DrawRoom(l) +
                     "click \"Done\"\nwait 0.5\nshot l.png\nscroll 450 362 -12\nwait 0.5\n"
                     "shot far.png\nkey ctrl+s\nframes 2\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Outcome stats = Vexlo("", "stats '" + Plan().string() + "'");
    ASSERT_NE(stats.out.find("\"area\": 18.0"), std::string::npos) << stats.out;

    // The text is the one dark thing on the plan: all of it lies on the L's floor, off its walls
    // and out of the notch, on its plate, and it is two lines high.
    engine::Texture2D shot = Load(dir / "shots" / "l.png");
    auto onFloor = [](double x, double z) {
        const double wall = 0.1;
        const bool inX = x > wall && x < 6 - wall && z > wall && z < 2 - wall;
        const bool inZ = x > wall && x < 2 - wall && z > wall && z < 5 - wall;
        return inX || inZ;
    };
    int dark = 0, off = 0, top = 800, bottom = 0, plate = 0;
    for (int y = Row(-1); y <= Row(6); ++y)
        for (int x = Column(-1); x <= Column(7); ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            plate += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
            if (!Dark(c)) continue;
            ++dark;
            const double px = (x - kOriginX) / kPixelsPerMetre;
            const double pz = (kOriginY - (800 - y)) / kPixelsPerMetre;
            if (!onFloor(px, pz)) ++off;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    EXPECT_GT(dark, 20) << "the name and the area are written";
    EXPECT_EQ(off, 0) << "nothing of them outside the floor";
    EXPECT_GE(bottom - top, 24) << "two lines";
    // On a light plate, which the wood around it is not.
    EXPECT_GT(plate, 1500) << "the plate under the text";

    // Zoomed far out the room is too small for the text, which goes.
    engine::Texture2D far = Load(dir / "shots" / "far.png");
    int farDark = 0;
    for (int y = 100; y < 700; ++y)
        for (int x = 220; x < 880; ++x) farDark += Dark(far.GetPixel(x, y));
    EXPECT_EQ(farDark, 0);
}
