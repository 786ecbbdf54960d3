#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GridPlan.h"
#include "data/FloorMapJson.h"
#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

class ReplayE2ETest : public e2e::WindowRun {};

bool Brick(const engine::Color& c) {
    return c.r > c.g + 0.15f && c.r > c.b + 0.15f;
}
bool Accent(const engine::Color& c) {
    return c.b > 0.7f && c.r < 0.35f;
}

// Share of pixels in [x0, x1) x [y0, y1) (rows counted from the bottom) that pass `test`.
template <class F>
float Share(const engine::Texture2D& t, int x0, int y0, int x1, int y1, F test) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) hits += test(t.GetPixel(x, y)) ? 1 : 0;
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

// Mean x of the pixels in the rows [y0, y1) that pass `test`; -1 when none do.
template <class F>
float MeanX(const engine::Texture2D& t, int y0, int y1, F test) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < t.width(); ++x)
            if (test(t.GetPixel(x, y))) sum += x, ++n;
    return n ? static_cast<float>(sum / n) : -1.0f;
}

// Share of the pixels below the top bar that changed clearly between two pictures.
float Difference(const engine::Texture2D& a, const engine::Texture2D& b) {
    int changed = 0, all = 0;
    for (int y = 0; y < a.height() - 100; y += 2)
        for (int x = 0; x < a.width(); x += 2, ++all) {
            engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f;
        }
    return all ? static_cast<float>(changed) / static_cast<float>(all) : 0.0f;
}

}  // namespace

TEST_F(ReplayE2ETest, TheViewerShowsTheHouseAndItsButtonsWork) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path script = Write("viewer.txt",
                            "# the viewer as it opens, from above, and turned by a drag\n"
                            "frames 3\n"
                            "shot start.png\n"
                            "click \"Top view\"\n"
                            "wait 1\n"
                            "shot top.png\n"
                            "click \"3D view\"\n"
                            "wait 1\n"
                            "drag 760 500 560 470 0.4\n"
                            "wait 1\n"
                            "shot turned.png\n"
                            "quit\n");
    Outcome r = Replay(script);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"start.png", "top.png", "turned.png"})
        ASSERT_TRUE(fs::exists(dir / "tmp" / name)) << name;
    engine::Texture2D start = Load(dir / "tmp" / "start.png");
    engine::Texture2D top = Load(dir / "tmp" / "top.png");
    engine::Texture2D turned = Load(dir / "tmp" / "turned.png");
    ASSERT_EQ(start.width(), 1280);
    ASSERT_EQ(start.height(), 800);

    // The house (brick walls, tiled roof) stands in the middle of the window.
    EXPECT_GT(Share(start, 440, 250, 840, 550, Brick), 0.2f);
    EXPECT_GT(Share(top, 540, 400, 740, 560, Brick), 0.9f) << "the roof seen from above";
    EXPECT_LT(Share(start, 0, 0, 200, 200, Brick), 0.01f) << "ground round it";
    // The top bar is drawn over the scene, and the chosen view's button is the blue one.
    EXPECT_GT(Share(start, 300, 730, 700, 800,
                    [](const engine::Color& c) { return c.r > 0.95f && c.g > 0.95f; }),
              0.95f);
    float chosen3d = MeanX(start, 730, 800, Accent), chosenTop = MeanX(top, 730, 800, Accent);
    EXPECT_GT(chosen3d, 0.0f);
    EXPECT_GT(chosenTop, 0.0f);
    EXPECT_LT(chosenTop, chosen3d - 60.0f) << "\"Top view\" sits left of \"3D view\"";
    EXPECT_GT(Difference(start, turned), 0.1f) << "the drag turned the view";
}

TEST_F(ReplayE2ETest, TheWheelAndAPinchZoomAndARightDragMovesTheHouse) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path script = Write("gestures.txt",
                            "frames 3\n"
                            "shot start.png\n"
                            "scroll 640 450 3\n"
                            "wait 1\n"
                            "shot wheel.png\n"
                            "click \"Reset camera\"\n"
                            "wait 1\n"
                            "pinch 640 450 1.8 0.4\n"
                            "wait 1\n"
                            "shot pinch.png\n"
                            "click \"Reset camera\"\n"
                            "wait 1\n"
                            "rdrag 540 450 760 450 0.4\n"
                            "wait 1\n"
                            "shot moved.png\n");
    Outcome r = Replay(script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string printed;
    for (const char* name : {"start.png", "wheel.png", "pinch.png", "moved.png"})
        printed += (dir / "tmp" / name).string() + "\n";
    EXPECT_EQ(r.out, printed) << "each shot's path on a line, in order";

    engine::Texture2D start = Load(dir / "tmp" / "start.png");
    engine::Texture2D wheel = Load(dir / "tmp" / "wheel.png");
    engine::Texture2D pinch = Load(dir / "tmp" / "pinch.png");
    engine::Texture2D moved = Load(dir / "tmp" / "moved.png");
    // Below the top bar: how much of the window the house covers, and where.
    auto house = [](const engine::Texture2D& t) { return Share(t, 0, 0, 1280, 700, Brick); };
    EXPECT_GT(house(wheel), house(start) * 1.4f) << "the wheel brought the house closer";
    EXPECT_GT(house(pinch), house(start) * 1.4f) << "spreading two fingers did too";
    EXPECT_NEAR(house(moved), house(start), house(start) * 0.2f) << "a move keeps its size";
    EXPECT_GT(MeanX(moved, 0, 700, Brick), MeanX(start, 0, 700, Brick) + 120.0f)
        << "the right drag carried the house to the right";
}

TEST_F(ReplayE2ETest, ViewOpensAPlanFileAndTheWindowWritesItsFrameTimes) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path plan = Write("Row Houses.json",
                          Corvane::Designer::DataModel::SerializeFloorMap(Tovrin::GridPlan(3, 1)));
    fs::path script = Write("look.txt", "frames 4\nshot plan.png\nframes 5\n");
    fs::path stats = dir / "frames.json";
    Outcome r = Vexlo(Xvfb("1280x800x24"),
                      "view '" + plan.string() + "' --replay '" + script.string() +
                          "' --screenshot-dir '" + (dir / "tmp").string() + "' --frame-stats '" +
                          stats.string() + "' --data-dir '" + (dir / "tmp2").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::Texture2D shown = Load(dir / "tmp" / "plan.png");
    EXPECT_GT(Share(shown, 0, 0, 1280, 700, Brick), 0.02f) << "the plan's rooms stand there";
    ASSERT_EQ(Replay(Write("sample.txt", "frames 4\nshot sample.png\n")).status, 0);
    EXPECT_GT(Difference(shown, Load(dir / "tmp" / "sample.png")), 0.05f)
        << "the plan file's building, not the sample's";

    // Written once the window closed, whole. Eleven frames (the script's ten and the one in which
    // it ends): the first timed from the process start, then the ten after it.
    nlohmann::json times = nlohmann::json::parse(Read(stats), nullptr, false);
    ASSERT_TRUE(times.is_object()) << Read(stats);
    EXPECT_EQ(times.size(), 5u) << times.dump();
    for (const char* key : {"firstFrameMs", "medianMs", "p95Ms", "maxMs"})
        EXPECT_TRUE(times[key].is_number() && times[key].get<double>() >= 0.0) << key;
    EXPECT_EQ(times["count"], 10);
    EXPECT_LE(times["medianMs"].get<double>(), times["p95Ms"].get<double>());
    EXPECT_LE(times["p95Ms"].get<double>(), times["maxMs"].get<double>());
    EXPECT_FALSE(fs::exists(stats.string() + ".part")) << "no temporary file left";
}

TEST_F(ReplayE2ETest, AClickOnAMissingControlFailsNamingTheLine) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = Replay(Write("missing.txt", "frames 2\n\nclick \"Publish\"\nshot never.png\n"));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"Publish\""), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "tmp" / "never.png"));
}

TEST_F(ReplayE2ETest, WithoutADisplayTheAppSaysSoInOneLine) {
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    Outcome window = Vexlo(noDisplay, "--data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(window.status, 1);
    EXPECT_EQ(std::count(window.err.begin(), window.err.end(), '\n'), 1) << window.err;
    EXPECT_NE(window.err.find("no display"), std::string::npos) << window.err;
    EXPECT_NE(window.err.find("vexlo stats"), std::string::npos) << "names a headless command";

    // A bad script is refused before any window is asked for.
    fs::path bad = Write("bad.txt", "wait 1\nfly 2\n");
    Outcome replay = Vexlo(noDisplay, "--replay '" + bad.string() + "'");
    EXPECT_EQ(replay.status, 1);
    EXPECT_NE(replay.err.find("line 2: unknown command 'fly'"), std::string::npos) << replay.err;
}

// A portrait phone's window: the buttons go under the title, the title is whole, and the house
// fits across the narrow side, filling about two thirds of it.
TEST_F(ReplayE2ETest, APortraitWindowShowsTheWholeTitleAndHouse) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path script = Write("portrait.txt", "frames 3\nshot portrait.png\nquit\n");
    Outcome r = Vexlo(Xvfb("720x1280x24"),
                      "view '" + SamplePlan() + "' --window-size 720x1280 --replay '" +
                          script.string() + "' --screenshot-dir '" + (dir / "tmp").string() +
                          "' --data-dir '" + (dir / "tmp2").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::Texture2D shot = Load(dir / "tmp" / "portrait.png");
    ASSERT_EQ(shot.width(), 720);
    ASSERT_EQ(shot.height(), 1280);

    // The bounding box (rows from the bottom) of the pixels in [y0, y1) that pass `test`.
    struct Box {
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    };
    auto bounds = [&](int y0, int y1, auto test) {
        Box b;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (test(shot.GetPixel(x, y)))
                    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x),
                         std::max(b.y1, y)};
        return b;
    };
    const Box house = bounds(0, 1280, [](const engine::Color& c) {
        // Walls, roof or garden; the meadow around is a duller green.
        return Brick(c) || (c.g > c.r + 0.16f && c.g > c.b + 0.1f);
    });
    const float across = static_cast<float>(house.x1 - house.x0 + 1) / 720.0f;
    EXPECT_GT(across, 0.58f) << "the house fills about two thirds of the width";
    EXPECT_LT(across, 0.78f);
    EXPECT_GT(house.x0, 0) << "nothing of the house is cut";
    EXPECT_LT(house.x1, 719);
    EXPECT_GT(house.y0, 0);
    EXPECT_LT(house.y1, 1100) << "below the bar";

    // The accent blue of the title in the top row, whole and clear of the window's edges; the
    // chosen view's button in the row under it.
    const Box title = bounds(1280 - 56, 1280, Accent);
    EXPECT_GT(title.x0, 8);
    EXPECT_GT(title.x1 - title.x0, 60) << "all five letters of \"Vexlo\"";
    EXPECT_LT(title.x1, 360);
    EXPECT_LT(title.y1, 1280 - 8);
    const Box chosen = bounds(1280 - 124, 1280 - 56, Accent);
    EXPECT_GT(chosen.x1 - chosen.x0, 80) << "\"3D view\" under the title";
    EXPECT_LT(chosen.x1, 719);
}

// Plan points through the top view's camera: the plan's centre is at the window's centre, and
// points measured off the picture land inside or outside the window where the picture says.
TEST_F(ReplayE2ETest, TapWorldSeesThePlanThroughTheTopViewAndTimingWritesItsFrames) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path plan =
        Write("Row.json", Corvane::Designer::DataModel::SerializeFloorMap(Tovrin::GridPlan(3, 1)));
    auto play = [&](const std::string& name, const std::string& text) {
        return Vexlo(Xvfb("1280x800x24"), "view '" + plan.string() + "' --replay '" +
                                              Write(name, text).string() + "' --screenshot-dir '" +
                                              (dir / "tmp").string() + "' --data-dir '" +
                                              (dir / "tmp2").string() + "'");
    };
    const std::string top = "click \"Top view\"\nwait 1\n";
    Outcome r = play("top.txt", top +
                                    "shot top.png\n"
                                    "tap-world 0 0\n"
                                    "timing begin\n"
                                    "frames 12\n"
                                    "timing end frames.json\n");
    ASSERT_EQ(r.status, 0) << r.err;

    const nlohmann::json times = nlohmann::json::parse(Read(dir / "tmp" / "frames.json"));
    EXPECT_EQ(times.size(), 4u) << times.dump();
    EXPECT_EQ(times["count"], 12);
    EXPECT_GE(times["medianMs"].get<double>(), 0.0);
    EXPECT_LE(times["medianMs"].get<double>(), times["p95Ms"].get<double>());
    EXPECT_LE(times["p95Ms"].get<double>(), times["maxMs"].get<double>());

    // The roof's box in the picture (rows from the bottom, under the top bar) against the
    // building's box in metres gives where the camera puts a plan point.
    const engine::Texture2D shot = Load(dir / "tmp" / "top.png");
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (Brick(shot.GetPixel(x, y)))
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
    ASSERT_GT(x1, x0);
    const float cx = (x0 + x1 + 1) * 0.5f, cy = (y0 + y1 + 1) * 0.5f;
    EXPECT_NEAR(cx, 640.0f, 60.0f) << "the plan's centre, tapped above, is the window's centre";
    EXPECT_NEAR(cy, 400.0f, 100.0f);
    const Outcome stats = Vexlo("", "stats '" + plan.string() + "'");
    ASSERT_EQ(stats.status, 0) << stats.err;
    const nlohmann::json drawn = nlohmann::json::parse(stats.out)["drawn"];
    const float minX = drawn["min"][0], maxX = drawn["max"][0];
    const float minZ = drawn["min"][2], maxZ = drawn["max"][2];
    const float scale = static_cast<float>(x1 - x0 + 1) / (maxX - minX);
    // The plan point at window pixel (px, py), counted from the bottom left.
    auto planAt = [&](float px, float py) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f %.3f", (minX + maxX) * 0.5f + (px - cx) / scale,
                      (minZ + maxZ) * 0.5f + (py - cy) / scale);
        return std::string(text);
    };
    // 40 pixels inside the right and bottom edges, then 40 outside them.
    r = play("inside.txt", top + "tap-world " + planAt(1240, cy) + "\ntap-world " + planAt(cx, 40) +
                               "\ntap-world " + planAt(1320, cy) + "\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("line 5: the plan point"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("off the window"), std::string::npos) << r.err;
    r = play("below.txt", top + "tap-world " + planAt(cx, -40) + "\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("line 3: the plan point"), std::string::npos) << r.err;
}
