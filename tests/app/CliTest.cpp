#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CliRun.h"
#include "app/Cli.h"
#include "data/FloorMapJson.h"
#include "support/PlanTexts.h"

namespace fs = std::filesystem;

namespace {
using Result = CliResult;

fs::path TempFile(const std::string& name, const std::string& text) {
    fs::path dir = fs::temp_directory_path() / ("vexlo_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

const char* kPlan = R"({
  "version": "v2",
  "floors": [
    {
      "uniqueId": "",
      "spaces": [
        {"type": "Room", "name": "Kitchen", "normalizedPositions": [
          {"x": 0.5, "y": 0.5, "z": 0}, {"x": 0.58, "y": 0.5, "z": 0}, {"x": 0.58, "y": 0.56, "z": 0}]},
        {"type": "Door", "normalizedPositions": [{"x": 0.54, "y": 0.5, "z": 0}]},
        {"type": "Window", "normalizedPositions": [{"x": 0.58, "y": 0.53, "z": 0}]},
        {"type": "Outside", "name": "Garden", "normalizedPositions": [{"x": 0.1, "y": 0.1, "z": 0}]}
      ]
    },
    {"uniqueId": "1b4e28ba-2fa1-4d3b-a3f5-ef19b5a7633b", "spaces": null}
  ],
  "settings": {"wallsHeight": 3, "roofType": 1}
})";
}  // namespace

TEST(CliTest, CheckListsFloorsItemsAndProblems) {
    Result r = RunVexlo({"check", TempFile("plan.json", kPlan).string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "floors: 2\n"
        "floor 0: id (none): Room 1, Door 1, Window 1, Opening 0, Outside 1\n"
        "floor 1: id 1b4e28ba-2fa1-4d3b-a3f5-ef19b5a7633b: no item list\n"
        "problem: floor 0 item 3 (Outside \"Garden\") has 1 points; an area needs at least 3\n");
}

TEST(CliTest, CheckListsOutlinesThatCrossThemselves) {
    using namespace plan_texts;
    const std::string bowTie =
        Item("Room", {Point(0, 0), Point(4, 3), Point(4, 0), Point(0, 3)}, "Bow");
    const std::string star =
        Item("Outside", {Point(0, 0), Point(2, 6), Point(4, 0), Point(-1, 4), Point(5, 4)}, "Star");
    // Touching in one corner is no crossing, neither is a corner in the middle of an edge.
    const std::string fine =
        Rect("Fine", 10, 0, 14, 3) + "," +
        Item("Room", {Point(20, 0), Point(22, 0), Point(24, 0), Point(24, 3), Point(20, 3)});
    Result r = RunVexlo(
        {"check",
         TempFile("crossing.json", Plan({Floor(fine + "," + bowTie + "," + star)})).string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "floors: 1\n"
              "floor 0: id (none): Room 3, Door 0, Window 0, Opening 0, Outside 1\n"
              "problem: floor 0 item 2 (Room \"Bow\") has an outline that crosses itself; each "
              "part it encloses is built as a separate area\n"
              "problem: floor 0 item 3 (Outside \"Star\") has an outline that crosses itself; "
              "each part it encloses is built as a separate area\n");
}

TEST(CliTest, NormalizeWritesTheFileFormAndGivesFloorsIds) {
    Result r = RunVexlo({"normalize", TempFile("plan.json", kPlan).string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.back(), '\n') << "no final line break";
    auto plan = Corvane::Designer::DataModel::DeserializeFloorMapJsonFile(r.out);
    ASSERT_TRUE(plan.floors);
    ASSERT_EQ(plan.floors->size(), 2u);
    EXPECT_EQ(plan.floors->at(0).uniqueId->size(), 36u);
    EXPECT_EQ(plan.floors->at(0).spaces->size(), 4u);
    EXPECT_EQ(plan.floors->at(1).uniqueId, "1b4e28ba-2fa1-4d3b-a3f5-ef19b5a7633b");
    EXPECT_EQ(Corvane::Designer::DataModel::SerializeFloorMap(plan), r.out) << "stable";
}

TEST(CliTest, BadInputGivesOneLineAndStatusOne) {
    struct Row {
        const char* name;
        std::string path;
        const char* mentions;
    };
    const Row rows[] = {
        {"missing file", "/nonexistent/plan.json", "No such file"},
        {"a folder", fs::temp_directory_path().string(), "folder"},
        {"not JSON", TempFile("bad.json", "{\"floors\": [").string(), "parse error"},
        {"wrong kind of value", TempFile("wrong.json", "{\"floors\": 5}").string(), "floors"},
    };
    const std::string model = (fs::temp_directory_path() / "vexlo_cli_never.glb").string();
    for (const Row& row : rows) {
        // The viewer refuses a bad plan before it asks for a window.
        for (const char* cmd : {"check", "normalize", "stats", "view", "export"}) {
            std::vector<std::string> args = {cmd, row.path};
            if (std::string(cmd) == "export") args.insert(args.end(), {"-o", model});
            Result r = RunVexlo(args);
            EXPECT_EQ(r.status, 1) << row.name;
            EXPECT_TRUE(r.out.empty()) << row.name;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << row.name << ": " << r.err;
            EXPECT_NE(r.err.find(row.path), std::string::npos) << row.name << ": " << r.err;
            EXPECT_NE(r.err.find(row.mentions), std::string::npos) << row.name << ": " << r.err;
        }
    }
    EXPECT_FALSE(fs::exists(model)) << "a bad plan writes no model";
}

TEST(CliTest, WindowFlagsGoWithTheWindowOnly) {
    const std::string plan = TempFile("plan.json", kPlan).string();
    struct Row {
        std::vector<std::string> args;
        const char* message;
    };
    const Row rows[] = {
        {{"--frame-stats"}, "vexlo: --frame-stats needs a file\n"},
        {{"view"}, "vexlo: usage: vexlo view PLAN.json"},
        {{"view", plan, plan}, "vexlo: usage: vexlo view PLAN.json"},
        {{"stats", plan, "--frame-stats", "f.json"},
         "vexlo: --frame-stats runs the app window and takes no command but 'view PLAN.json' "
         "('stats')\n"},
        {{"check", plan, "--replay", "s.txt"}, "vexlo: --replay runs the app window"},
        {{"view", plan, "--screenshot-dir", "shots"},
         "vexlo: --screenshot-dir goes with --replay SCRIPT\n"},
        {{"--window-size"}, "vexlo: --window-size needs WIDTHxHEIGHT\n"},
        {{"render", plan, "--window-size", "720x1280"}, "vexlo: --window-size runs the app window"},
    };
    for (const Row& row : rows) {
        Result r = RunVexlo(row.args);
        EXPECT_EQ(r.status, 2) << row.message;
        EXPECT_EQ(r.err.rfind(row.message, 0), 0u) << r.err;
    }
    // Sizes are refused before any window is asked for.
    for (const char* size : {"720", "720x", "x1280", "720X1280", "199x1280", "720x8193",
                             "-720x1280", "720x1280x2", " 720x1280", "0x0"}) {
        Result r = RunVexlo({"--window-size", size});
        EXPECT_EQ(r.status, 2) << size;
        EXPECT_EQ(r.err, std::string("vexlo: --window-size needs WIDTHxHEIGHT in pixels, each "
                                     "200..8192 (not '") +
                             size + "')\n");
    }
}

TEST(CliTest, TheProgramExitsCleanlyOnBadInput) {
    fs::path bad = TempFile("garbage.json", std::string("\x00\xff{[", 4));
    std::string cmd = std::string(VEXLO_BINARY) + " check '" + bad.string() + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "no crash or abort";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    status = std::system((std::string(VEXLO_BINARY) + " --help >/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(CliTest, ReportsOnAPlanWithoutFloorIdsReadTheSameOnEveryRun) {
    // A single-floor text of the first version: its floor has no id in the file.
    const std::string path = TempFile("v1.json", R"({"spaces": [{"type": "Room",
        "normalizedPositions": [{"x": 0.5, "y": 0.5, "z": 0}, {"x": 0.58, "y": 0.5, "z": 0},
        {"x": 0.58, "y": 0.56, "z": 0}]}]})")
                                 .string();
    Result check = RunVexlo({"check", path});
    ASSERT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out,
              "floors: 1\n"
              "floor 0: id (none): Room 1, Door 0, Window 0, Opening 0, Outside 0\n");
    EXPECT_EQ(RunVexlo({"check", path}).out, check.out);
    Result stats = RunVexlo({"stats", path});
    ASSERT_EQ(stats.status, 0) << stats.err;
    EXPECT_EQ(RunVexlo({"stats", path}).out, stats.out);
}

TEST(CliTest, VersionAndUsageErrors) {
    Result version = RunVexlo({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("vexlo ") + VEXLO_VERSION + "\n");

    const std::string help = RunVexlo({"--help"}).out;
    EXPECT_NE(help.find("1 with a one-line message on bad input"), std::string::npos) << help;
    EXPECT_NE(help.find("2\nwith a one-line message on a usage error"), std::string::npos) << help;
    const std::vector<std::vector<std::string>> usageErrors = {
        {"frobnicate"},
        {"check"},
        {"stats", "a.json", "b.json"},
        {"--data-dir"},
        {"--replay"},
        {"--screenshot-dir", "shots"},
        {"--replay", "s", "check", "p.json"},
    };
    for (const auto& args : usageErrors) {
        Result r = RunVexlo(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_TRUE(r.out.empty()) << args[0];
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args[0] << ": " << r.err;
    }
}
