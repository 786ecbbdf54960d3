/*
 * Runs the `render` command end to end and judges it by exit status, output text and the pixels of
 * the PNG it leaves behind. Tests write a plan as JSON through the fixture, pass its path to
 * `RunVexlo`, then load the picture again to check size, background and what is drawn. One run
 * starts the built binary through the shell instead, so that process exit is covered too. Tests
 * that need pictures skip themselves where no GL context can be had, while the error test still
 * runs the rows that must fail before drawing.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CliRun.h"
#include "OutputFolderTest.h"
#include "app/Cli.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/HeadlessContext.h"
#include "support/PlanTexts.h"

namespace fs = std::filesystem;
using plan_texts::Rect;

namespace {
using Result = CliResult;

// A project of these floors' items, with only the storey height and roof set.
std::string Plan(const std::vector<std::string>& floors) {
    // One string per storey, lowest first; an empty string gives a storey with no items, which the
    // "nothing to draw" row relies on.
    std::vector<std::string> texts;
    for (const auto& spaces : floors) texts.push_back(plan_texts::Floor(spaces));
    return plan_texts::Plan(texts, R"({"wallsHeight": 2.8, "roofType": 1})");
}

class RenderCommandTest : public OutputFolderTest {
  protected:
    RenderCommandTest() : OutputFolderTest("render") {}

    // Gives null when the bytes don't decode as an image, so callers check the pointer before they
    // touch pixels.
    static std::shared_ptr<engine::Texture2D> ReadPng(const std::string& path) {
        const std::string bytes = Read(path);
        auto t = std::make_shared<engine::Texture2D>();
        return t->LoadImage(bytes) ? t : nullptr;
    }
};

// The rooms meet along x = 5, giving a footprint of 8 by 4.
const std::string kTwoRooms =
    Plan({Rect("Living", 0, 0, 5, 4) + "," + Rect("Kitchen", 5, 0, 8, 4)});
}  // namespace

TEST_F(RenderCommandTest, WritesAPictureOfTheBuildingAtTheAskedSize) {
    if (!engine::SceneRenderer::Available())
        GTEST_SKIP() << "no OpenGL ES 3 context: " << engine::gl::HeadlessContext::lastError();
    // `--floor` counts from zero, so `--floor 1` needs this second storey; on the one-storey plan
    // the same option is an error, as the bad-argument rows below show.
    const std::string twoFloors =
        File("tower.json", Plan({Rect("Living", 0, 0, 5, 4) + "," + Rect("Kitchen", 5, 0, 8, 4),
                                 Rect("Bedroom", 0, 0, 5, 4)}));
    const std::string plan = File("plan.json", kTwoRooms);
    struct Row {
        std::vector<std::string> options;
        std::string file;
        int size;
    };
    // The first row passes no options and so pins the default size of 1024. Size 16 is the
    // smallest accepted: 15 is refused in the error test.
    const Row rows[] = {
        {{}, "default.png", 1024},
        {{"--view", "top", "--size", "96"}, "top.png", 96},
        {{"--view", "persp", "--size", "16"}, "smallest.png", 16},
        {{"--floor", "1", "--size", "64"}, "floor1.png", 64},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"render", row.file == "floor1.png" ? twoFloors : plan,
                                         "-o", Out(row.file)};
        args.insert(args.end(), row.options.begin(), row.options.end());
        Result r = RunVexlo(args);
        ASSERT_EQ(r.status, 0) << row.file << ": " << r.err;
        EXPECT_NE(r.out.find(Out(row.file)), std::string::npos) << r.out;
        auto picture = ReadPng(Out(row.file));
        ASSERT_NE(picture, nullptr) << row.file;
        EXPECT_EQ(picture->width(), row.size) << row.file;
        EXPECT_EQ(picture->height(), row.size) << row.file;
        // Counts the pixels that differ from the white background. More than a tenth must be
        // drawn: at size 16 that is 256 / 10 = 25 by integer division, so at least 26 pixels.
        int drawn = 0;
        for (int y = 0; y < row.size; ++y)
            for (int x = 0; x < row.size; ++x)
                drawn += picture->GetPixel(x, y) != engine::Color::white();
        EXPECT_GT(drawn, row.size * row.size / 10) << row.file << ": the building shows";
        // A white corner means the building doesn't run over the picture's edge there.
        EXPECT_EQ(picture->GetPixel(0, 0), engine::Color::white()) << row.file << ": framed";
    }
    // Sorted so that the comparison doesn't depend on listing order. It has to come before the
    // binary's run below, which adds a fifth picture to the folder.
    std::vector<std::string> files = OutFiles();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"default.png", "floor1.png", "smallest.png", "top.png"}))
        << "nothing but the asked files";

    // The program itself, through its own exit path (GL teardown included).
    std::string cmd = std::string(VEXLO_BINARY) + " render '" + plan + "' -o '" +
                      Out("binary.png") + "' --size 32 --data-dir '" + (dir_ / "data").string() +
                      "' >/dev/null";
    // `system` returns a wait status, not an exit code, so `WEXITSTATUS` means something only once
    // `WIFEXITED` holds.
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "no crash at exit";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadPng(Out("binary.png"))->width(), 32);
}

// A ring of rooms around a courtyard seen from above: the roof covers the ring and leaves the
// courtyard open, so its centre shows the same ground as the picture's corner.
TEST_F(RenderCommandTest, CourtyardIsOpenToTheSky) {
    if (!engine::SceneRenderer::Available())
        GTEST_SKIP() << "no OpenGL ES 3 context: " << engine::gl::HeadlessContext::lastError();
    // S and N span the full width while W and E fill only z 3 to 6 between them, which leaves a 3
    // by 3 hole in the centre of a 9 by 9 square.
    const std::string ring = Rect("S", 0, 0, 9, 3) + "," + Rect("N", 0, 6, 9, 9) + "," +
                             Rect("W", 0, 3, 3, 6) + "," + Rect("E", 6, 3, 9, 6);
    // Each roof type gets its own plan and picture name, and the trace puts the type into any
    // failure message.
    for (const char* roofType : {"0", "1", "2"}) {
        SCOPED_TRACE(roofType);
        const std::string plan = File(
            std::string("courtyard") + roofType + ".json",
            plan_texts::Plan({plan_texts::Floor(ring)},
                             std::string(R"({"wallsHeight": 2.8, "roofType": )") + roofType + "}"));
        const std::string out = Out(std::string("courtyard") + roofType + ".png");
        Result r = RunVexlo({"render", plan, "-o", out, "--view", "top", "--size", "128"});
        ASSERT_EQ(r.status, 0) << r.err;
        auto picture = ReadPng(out);
        ASSERT_NE(picture, nullptr);
        const engine::Color ground = picture->GetPixel(0, 0);
        // The house fills the picture; the courtyard is its middle third.
        int open = 0, roofed = 0;
        // Two 9 by 9 patches, hence 81 pixels each. One is centred on pixel 64, the middle of 128;
        // the other on row 21, about a sixth of the height, which falls halfway across the band of
        // rooms beside the courtyard.
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                open += picture->GetPixel(64 + dx, 64 + dy) == ground;
                roofed += picture->GetPixel(64 + dx, 21 + dy) != ground;
            }
        EXPECT_EQ(open, 81) << "the courtyard shows the ground";
        EXPECT_EQ(roofed, 81) << "the rooms around it are roofed";
    }
}

TEST_F(RenderCommandTest, BadArgumentsAndInputsGiveOneLineAndNoFile) {
    const std::string plan = File("plan.json", kTwoRooms);
    const bool gl = engine::SceneRenderer::Available();
    struct Row {
        const char* name;
        std::vector<std::string> args;
        // 2 for a wrong command line, 1 for a plan that can't be read or drawn or an output that
        // can't be written. A floor the plan lacks counts as a wrong command line.
        int status;
        const char* mentions;
        // Set for rows whose arguments and plan are good, so that they fail only when the picture
        // is written. All the others must give their error even without a GL context.
        bool needsGl = false;
    };
    const std::string out = Out("out.png");
    const Row rows[] = {
        {"no output", {plan}, 2, "usage"},
        {"no plan", {"-o", out}, 2, "usage"},
        {"-o without a name", {plan, "-o"}, 2, "-o needs a value"},
        {"size too small", {plan, "-o", out, "--size", "15"}, 2, "16..8192"},
        {"size too large", {plan, "-o", out, "--size", "8193"}, 2, "16..8192"},
        {"size not a number", {plan, "-o", out, "--size", "12px"}, 2, "'12px'"},
        {"negative size", {plan, "-o", out, "--size", "-64"}, 2, "16..8192"},
        {"unknown view", {plan, "-o", out, "--view", "side"}, 2, "top or persp"},
        {"floor out of range", {plan, "-o", out, "--floor", "1"}, 2, "has 1 floor"},
        {"negative floor", {plan, "-o", out, "--floor", "-1"}, 2, "'-1'"},
        {"unknown option", {plan, "-o", out, "--colour"}, 2, "--colour"},
        {"two plans", {plan, plan, "-o", out}, 2, "one plan"},
        {"missing plan", {"/nonexistent/plan.json", "-o", out}, 1, "No such file"},
        {"plan is a folder", {dir_.string(), "-o", out}, 1, "folder"},
        {"not JSON", {File("bad.json", "{\"floors\": ["), "-o", out}, 1, "parse error"},
        {"wrong kind of value", {File("wrong.json", "{\"floors\": 5}"), "-o", out}, 1, "floors"},
        {"nothing to draw", {File("empty.json", Plan({""})), "-o", out}, 1, "nothing to draw"},
        {"output folder missing",
         {plan, "-o", Out("missing/out.png"), "--size", "16"},
         1,
         "No such file",
         true},
        {"output is a folder",
         {plan, "-o", dir_.string(), "--size", "16"},
         1,
         "cannot write",
         true},
    };
    for (const Row& row : rows) {
        if (row.needsGl && !gl) continue;
        std::vector<std::string> args = {"render"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        Result r = RunVexlo(args);
        EXPECT_EQ(r.status, row.status) << row.name << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << row.name;
        // Exactly one newline, so usage errors too must fit on a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << row.name << ": " << r.err;
        EXPECT_NE(r.err.find(row.mentions), std::string::npos) << row.name << ": " << r.err;
        // The rows share one output folder, so a file left by one row would also fail the rows
        // after it.
        EXPECT_TRUE(OutFiles().empty()) << row.name << ": no file written";
    }
    Result help = RunVexlo({"--help"});
    EXPECT_NE(help.out.find("vexlo render PLAN.json -o OUT.png"), std::string::npos);
}
