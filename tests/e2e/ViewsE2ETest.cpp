#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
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

bool Accent(const engine::Color& c) {
    return c.b > 0.7f && c.r < 0.35f;
}

struct Walked {
    float startX = NAN, startZ = NAN, x = NAN, z = NAN;
    float Distance() const { return std::hypot(x - startX, z - startZ); }
};

// The shipped sample home (its outline runs from -5 to 5 along x and -4 to 4 along z) in the
// editor, with the walker's positions written to a file.
class ViewsE2ETest : public e2e::WindowRun {
  protected:
    Outcome Edit(const std::string& script, const char* size = "1280x800") const {
        const fs::path plan = dir / "home.json";
        fs::copy_file(SamplePlan(), plan, fs::copy_options::overwrite_existing);
        return Vexlo("VEXLO_TEST_WALK_FILE='" + WalkFile().string() + "' " +
                         Xvfb((std::string(size) + "x24").c_str()),
                     "edit '" + plan.string() + "' --window-size " + size + " --replay '" +
                         Write("script.txt", script).string() + "' --screenshot-dir '" +
                         (dir / "shots").string() + "' --data-dir '" + (dir / "data").string() +
                         "'");
    }
    fs::path WalkFile() const { return dir / "walk.txt"; }
    Walked ReadWalk() const {
        Walked w;
        std::istringstream in(Read(WalkFile()));
        std::string word;
        in >> word >> w.startX >> w.startZ >> word >> w.x >> w.z;
        return w;
    }
    engine::Texture2D Shot(const char* name) const { return Load(dir / "shots" / name); }
};

}  // namespace

// Every view from its button and back to the plan: each button shows itself chosen, the 3D
// views show the roof the plan hides, the walk shows its stick in place of the menu, and the
// plan comes back as it was.
TEST_F(ViewsE2ETest, EachViewOpensFromItsButtonAndThePlanComesBack) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = Edit(
        "frames 3\nwait 0.5\nshot plan.png\n"
        "click \"3D\"\nwait 1\nshot orbit.png\n"
        "click \"Walk\"\nwait 0.5\nshot walk.png\n"
        "click \"Presentation\"\nwait 1\nshot presentation.png\n"
        "click \"Plan\"\nwait 1.5\nshot back.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;

    // The column of buttons under the top bar: Plan, 3D, Walk, Presentation, 60 pixels apart.
    const struct {
        const char* shot;
        int chosen;
    } views[] = {{"plan.png", 0}, {"orbit.png", 1}, {"walk.png", 2}, {"presentation.png", 3}};
    for (const auto& v : views) {
        engine::Texture2D t = Shot(v.shot);
        for (int b = 0; b < 4; ++b) {
            const int y = 108 + 60 * b;
            EXPECT_EQ(Share(t, 32, y + 6, 48, y + 30, Accent) > 0.5f, b == v.chosen)
                << v.shot << ": button " << b;
        }
    }
    // The house in the middle of the free part: seen from above without its roof, from the side
    // with it; in the presentation, framed with its garden as the 3D view frames it, roof and
    // exterior walls have faded away and the rooms' floors show.
    auto roof = [&](const char* name) { return Share(Shot(name), 250, 150, 850, 650, RoofRed); };
    auto floors = [&](const char* name) { return Share(Shot(name), 250, 150, 850, 650, Wood); };
    EXPECT_LT(roof("plan.png"), 0.01f);
    EXPECT_GT(roof("orbit.png"), 0.1f);
    EXPECT_LT(floors("orbit.png"), 0.01f);
    EXPECT_LT(roof("presentation.png"), 0.01f);
    EXPECT_GT(floors("presentation.png"), 0.02f);

    // Walking: the menu's panel gives way to the rooms, and the stick sits in the lower left.
    engine::Texture2D plan = Shot("plan.png"), walk = Shot("walk.png");
    auto white = [](const engine::Color& c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; };
    EXPECT_GT(Share(plan, 1000, 300, 1200, 400, white), 0.5f) << "the menu's panel";
    EXPECT_LT(Share(walk, 1000, 300, 1200, 400, white), 0.1f);
    auto dim = [](const engine::Color& c) { return c.r < 0.55f && c.g < 0.55f && c.b < 0.55f; };
    EXPECT_GT(Share(walk, 40, 670, 60, 690, dim), 0.9f) << "the stick's ring";
    EXPECT_LT(Share(plan, 40, 670, 60, 690, dim), 0.1f) << "no stick on the plan";

    EXPECT_LT(Difference(plan, Shot("back.png")), 0.002f) << "the plan as it was";
}

// The stick held forward for two seconds walks the walker through the house: it goes on, and
// the walls keep it inside. Held the same way on a portrait phone.
TEST_F(ViewsE2ETest, TheStickWalksForwardAndTheWallsKeepTheWalkerInside) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    for (auto [size, w, h] : {std::tuple("1280x800", 1280, 800), {"720x1280", 720, 1280}}) {
        SCOPED_TRACE(size);
        // The stick is 200 interface units wide, 24 from the corner; the interface scales with
        // the window's size against 1280 x 800.
        const double scale = std::sqrt(w / 1280.0 * h / 800.0);
        const double cx = (24 + 100) * scale, cy = h - (24 + 100) * scale;
        char hold[96];
        std::snprintf(hold, sizeof hold, "hold %.1f %.1f 2\n", cx, cy - 80 * scale);
        Outcome r = Edit(std::string("frames 3\nclick \"Walk\"\nwait 0.3\nshot before.png\n") +
                             hold + "shot after.png\nquit\n",
                         size);
        ASSERT_EQ(r.status, 0) << r.err;
        const Walked walked = ReadWalk();
        EXPECT_GT(walked.Distance(), 1.0f) << "about 2.5 m ahead unless a wall came first";
        EXPECT_LT(walked.Distance(), 2.0f * 1.6f + 0.01f) << "no faster than walking";
        EXPECT_GT(walked.x, -5.0f + 0.29f);
        EXPECT_LT(walked.x, 5.0f - 0.29f);
        EXPECT_GT(walked.z, -4.0f + 0.29f);
        EXPECT_LT(walked.z, 4.0f - 0.29f);
        EXPECT_GT(Difference(Shot("before.png"), Shot("after.png")), 0.1f) << "the view moved";
    }
}

// W walks ahead; the arrows too; A and S step aside and back; a mouse drag turns the view.
TEST_F(ViewsE2ETest, KeysMoveTheWalkerAndTheMouseTurnsIt) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    struct Row {
        const char* keys;
        float minDistance;
    };
    const Row rows[] = {{"hold-key w 0.5\n", 0.7f},
                        {"hold-key up 0.5\n", 0.7f},
                        {"hold-key a 0.3\nhold-key s 0.3\n", 0.6f},
                        {"hold-key right 0.5\n", 0.7f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        Outcome r = Edit(std::string("frames 3\nclick \"Walk\"\nwait 0.3\n") + row.keys + "quit\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_GT(ReadWalk().Distance(), row.minDistance);
    }
    Outcome r = Edit(
        "frames 3\nclick \"Walk\"\nwait 0.3\nshot ahead.png\ndrag 700 400 900 400 0.3\n"
        "wait 0.2\nshot turned.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_LT(ReadWalk().Distance(), 0.01f) << "looking does not walk";
    EXPECT_GT(Difference(Shot("ahead.png"), Shot("turned.png")), 0.2f);
}

// The viewer's house stands on a meadow to the horizon, not on the fog's colour, and its shadow
// darkens the meadow beside it; seen from straight above, the shadow fades away.
TEST_F(ViewsE2ETest, TheHouseStandsOnAMeadowThatTakesItsShadowExceptFromAbove) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = Replay(Write("ground.txt",
                             "frames 3\nwait 0.5\nshot persp.png\nclick \"Top view\"\nwait 1.5\n"
                             "shot top.png\nquit\n"));
    ASSERT_EQ(r.status, 0) << r.err;
    auto meadow = [](const engine::Color& c) {
        return c.g > c.r && c.r > c.b && c.g - c.b > 0.12f && c.g - c.r < 0.14f;
    };
    // Meadow pixels in shadow: of the meadow's hue, and much darker than its sunlit part.
    auto shaded = [&](const engine::Color& c) { return meadow(c) && c.g < 0.56f; };
    engine::Texture2D persp = Load(dir / "tmp" / "persp.png"), top = Load(dir / "tmp" / "top.png");
    EXPECT_GT(Share(persp, 0, 100, 1280, 250, meadow), 0.9f) << "the ground up to the horizon";
    EXPECT_GT(Share(persp, 0, 100, 1280, 700, shaded), 0.0015f) << "the house's shadow";
    EXPECT_LT(Share(top, 0, 100, 1280, 700, shaded), 0.0001f) << "no shadow seen from above";
}
