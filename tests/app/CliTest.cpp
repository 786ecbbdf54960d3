/*
 * Runs the command line and compares its exit status, output and messages with what is expected.
 * Most tests call it in this process through RunVexlo, which captures both streams; those about
 * crashes and failed writes start the real program in a shell. Plans are written to files in a
 * temporary folder first, because the commands take paths. Throughout, status 0 means the command
 * did its work, 1 that its input or output failed and 2 that it was called wrongly.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CliRun.h"
#include "app/Cli.h"
#include "app/ViewerScene.h"
#include "building/FloorController.h"
#include "data/FloorMapJson.h"
#include "engine/platform/Resources.h"
#include "support/PlanTexts.h"

namespace fs = std::filesystem;

namespace {
using Result = CliResult;

fs::path TempFile(const std::string& name, const std::string& text) {
    // The process id in the folder name keeps test programs that run at the same time from
    // overwriting each other's files. Within one process a repeated name replaces the earlier
    // file.
    fs::path dir = fs::temp_directory_path() / ("vexlo_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path p = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned. Binary mode keeps the bytes as given.
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

// The plan has gaps on purpose: the first floor's id is empty, the second floor's item list is
// null, the garden has a single point and the settings lack doorsHeight.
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
    // Problems found in a plan are the command's result and not a failure, so the status stays 0.
    EXPECT_EQ(r.status, 0) << r.err;
    // The missing doorsHeight reads as 0, which is outside its range because a height must be
    // above 0. Missing wall thicknesses bring no complaint, since their range includes 0.
    EXPECT_EQ(
        r.out,
        "floors: 2\n"
        "floor 0: id (none): Room 1, Door 1, Window 1, Opening 0, Outside 1\n"
        "floor 1: id 1b4e28ba-2fa1-4d3b-a3f5-ef19b5a7633b: no item list\n"
        "problem: settings doorsHeight 0 is out of range: above 0, at most 100 metres\n"
        "problem: floor 0 item 3 (Outside \"Garden\") has 1 points; an area needs at least 3\n");
}

TEST(CliTest, CheckListsOutlinesThatCrossThemselves) {
    using namespace plan_texts;
    // The edge from (0, 0) to (4, 3) crosses the one from (4, 0) to (0, 3) in the middle, which
    // gives two triangles that meet in a point.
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
    // The two sound rooms are items 0 and 1, so the problems are numbered 2 and 3. The bow tie
    // still counts among the three rooms.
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
    // An id in the usual text form has 32 hexadecimal digits and 4 hyphens, 36 characters. Only
    // the floor with the empty id gets a new one; the other keeps its own, as checked below.
    EXPECT_EQ(plan.floors->at(0).uniqueId->size(), 36u);
    EXPECT_EQ(plan.floors->at(0).spaces->size(), 4u);
    EXPECT_EQ(plan.floors->at(1).uniqueId, "1b4e28ba-2fa1-4d3b-a3f5-ef19b5a7633b");
    // Reading the output and writing it again gives the same text, so the new id and the number
    // formats survive a round trip.
    EXPECT_EQ(Corvane::Designer::DataModel::SerializeFloorMap(plan), r.out) << "stable";
}

TEST(CliTest, BadInputGivesOneLineAndStatusOne) {
    // Sparse: refused by its size before a byte of it is read.
    const fs::path huge = TempFile("huge.json", "{}");
    // 64 << 20 is 67,108,864 bytes, and the added one puts the file just over the limit. Growing a
    // file this way writes no data, so on most file systems it takes hardly any space.
    fs::resize_file(huge, (64u << 20) + 1);
    struct Row {
        const char* name;
        std::string path;
        const char* mentions;
    };
    // The last column is only a part of the message, as the texts of the system and of the JSON
    // parser may differ in their details.
    const Row rows[] = {
        {"missing file", "/nonexistent/plan.json", "No such file"},
        {"a folder", fs::temp_directory_path().string(), "folder"},
        {"not JSON", TempFile("bad.json", "{\"floors\": [").string(), "parse error"},
        {"wrong kind of value", TempFile("wrong.json", "{\"floors\": 5}").string(), "floors"},
        // A device has no size to look at first: it is read up to the limit and no further.
        {"endless device", "/dev/zero", "larger than the 64 MB"},
        {"too large a file", huge.string(), "larger than the 64 MB"},
    };
    const std::string model = (fs::temp_directory_path() / "vexlo_cli_never.glb").string();
    for (const Row& row : rows) {
        // The viewer refuses a bad plan before it asks for a window.
        for (const char* cmd : {"check", "normalize", "stats", "view", "export"}) {
            std::vector<std::string> args = {cmd, row.path};
            // Without an output path export would stop with a usage error, status 2, before it
            // ever looked at the plan.
            if (std::string(cmd) == "export") args.insert(args.end(), {"-o", model});
            Result r = RunVexlo(args);
            EXPECT_EQ(r.status, 1) << row.name;
            EXPECT_TRUE(r.out.empty()) << row.name;
            // Exactly one line break means exactly one line of message, even where the parser's
            // own text might span several.
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << row.name << ": " << r.err;
            EXPECT_NE(r.err.find(row.path), std::string::npos) << row.name << ": " << r.err;
            EXPECT_NE(r.err.find(row.mentions), std::string::npos) << row.name << ": " << r.err;
        }
    }
    // Every export above named this same path, so one check at the end covers all the bad plans.
    EXPECT_FALSE(fs::exists(model)) << "a bad plan writes no model";
    // A replay script is refused the same way, before a window is asked for.
    const Row scripts[] = {
        {"script is a folder", fs::temp_directory_path().string(), "it is a folder, not a file"},
        {"endless script", "/dev/zero", "it is larger than the 16 MB a file may have"},
    };
    for (const Row& row : scripts) {
        Result r = RunVexlo({"--replay", row.path});
        EXPECT_EQ(r.status, 1) << row.name;
        // The whole text is compared here, so the limit of 16 MB for scripts cannot be mixed up
        // with the 64 MB for plans.
        EXPECT_EQ(r.err,
                  "vexlo: cannot read the replay script '" + row.path + "': " + row.mentions + "\n")
            << row.name;
    }
}

TEST(CliTest, WindowFlagsGoWithTheWindowOnly) {
    const std::string plan = TempFile("plan.json", kPlan).string();
    struct Row {
        std::vector<std::string> args;
        const char* message;
    };
    // Some messages are given in full and others only up to where the wording stops mattering, so
    // the check below looks at the beginning alone. The files s.txt and f.json and the folder
    // shots are not created by this test: the arguments by themselves must be enough to refuse the
    // call.
    const Row rows[] = {
        {{"--frame-stats"}, "vexlo: --frame-stats needs a file\n"},
        {{"view"}, "vexlo: usage: vexlo view PLAN.json"},
        {{"view", plan, plan}, "vexlo: usage: vexlo view PLAN.json"},
        {{"edit"}, "vexlo: usage: vexlo edit PLAN.json"},
        {{"edit", plan, plan}, "vexlo: usage: vexlo edit PLAN.json"},
        {{"stats", plan, "--frame-stats", "f.json"},
         "vexlo: --frame-stats runs the app window and takes no command but 'view PLAN.json' "
         "or 'edit PLAN.json' ('stats')\n"},
        {{"edit", plan, "--screenshot-dir", "shots"},
         "vexlo: --screenshot-dir goes with --replay SCRIPT\n"},
        {{"check", plan, "--replay", "s.txt"}, "vexlo: --replay runs the app window"},
        {{"view", plan, "--screenshot-dir", "shots"},
         "vexlo: --screenshot-dir goes with --replay SCRIPT\n"},
        {{"--window-size"}, "vexlo: --window-size needs WIDTHxHEIGHT\n"},
        {{"render", plan, "--window-size", "720x1280"}, "vexlo: --window-size runs the app window"},
        {{"--pixel-density"}, "vexlo: --pixel-density needs a number of pixels per point\n"},
        {{"stats", plan, "--pixel-density", "2"}, "vexlo: --pixel-density runs the app window"},
    };
    for (const Row& row : rows) {
        Result r = RunVexlo(row.args);
        EXPECT_EQ(r.status, 2) << row.message;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(r.err.rfind(row.message, 0), 0u) << r.err;
    }
    // Sizes are refused before any window is asked for.
    for (const char* size : {"720", "720x", "x1280", "720X1280", "199x1280", "720x8193",
                             "-720x1280", "720x1280x2", " 720x1280", "0x0"}) {
        // The sizes try each way to be wrong: a missing half, a capital X, a sign, a leading
        // space, a third number, and 199 and 8193, which lie one step outside the range 200..8192.
        Result r = RunVexlo({"--window-size", size});
        EXPECT_EQ(r.status, 2) << size;
        EXPECT_EQ(r.err, std::string("vexlo: --window-size needs WIDTHxHEIGHT in pixels, each "
                                     "200..8192 (not '") +
                             size + "')\n");
    }
    // The values 0.5 and 4.5 lie outside the range 1..4. The text 1e0 would be 1 and within it,
    // yet it is refused like nan and inf: only plain decimal notation is taken.
    for (const char* density :
         {"0", "0.5", "4.5", "2x", "-2", "nan", "inf", "", "1e0", ".", "2..5"}) {
        Result r = RunVexlo({"--pixel-density", density});
        EXPECT_EQ(r.status, 2) << density;
        EXPECT_EQ(r.err, std::string("vexlo: --pixel-density needs a number of pixels per point, "
                                     "1..4 (not '") +
                             density + "')\n");
    }
}

TEST(CliTest, TheProgramExitsCleanlyOnBadInput) {
    // The length has to be given because the text starts with a zero byte; taken as a C string it
    // would end there and the file would be empty.
    fs::path bad = TempFile("garbage.json", std::string("\x00\xff{[", 4));
    // The real program is started because a crash inside this process would take the tests down
    // with it.
    std::string cmd = std::string(VEXLO_BINARY) + " check '" + bad.string() + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "no crash or abort";
    // Some shells report a program killed by a signal as an exit code above 128, which still
    // counts as exited. Asking for exactly 1 catches that case too.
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
    // If an id made up while loading were printed, it would differ between two runs. Comparing the
    // runs shows that the reports of check and stats depend on the file alone.
    EXPECT_EQ(RunVexlo({"check", path}).out, check.out);
    Result stats = RunVexlo({"stats", path});
    ASSERT_EQ(stats.status, 0) << stats.err;
    EXPECT_EQ(RunVexlo({"stats", path}).out, stats.out);
}

TEST(CliTest, VersionAndUsageErrors) {
    Result version = RunVexlo({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version is a macro set when the tests are built, so the expected text needs no change
    // for a new release.
    EXPECT_EQ(version.out, std::string("vexlo ") + VEXLO_VERSION + "\n");

    const std::string help = RunVexlo({"--help"}).out;
    EXPECT_NE(help.find("1 with a one-line message on bad input"), std::string::npos) << help;
    // The help text wraps after the 2, so the line break is part of the text searched for;
    // wrapping the help differently would fail here.
    EXPECT_NE(help.find("2\nwith a one-line message on a usage error"), std::string::npos) << help;
    // The calls go wrong in different ways: an unknown command, a missing or surplus path, a flag
    // without its value, a flag without its partner, and a window flag beside a command that opens
    // no window.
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

TEST(CliTest, CheckNamesEachProblemOfABadPlan) {
    using namespace plan_texts;
    const std::string room = Rect("Hall", 0, 0, 4, 3);
    std::vector<std::string> round;
    // One more than the largest number of corners that is still built, so that the limit itself is
    // tested and not some far larger number.
    const size_t corners = Corvane::Designer::FloorController::MaxSpaceCorners + 1;
    for (size_t i = 0; i < corners; ++i) {
        const double a = 2 * M_PI * double(i) / double(corners);
        round.push_back(Point(float(10 + 4 * std::cos(a)), float(10 + 4 * std::sin(a))));
    }
    // Returns settings with one value swapped. The offset skips the key with its two quotes, the
    // colon and the space, key.size() + 4 characters, and the replacement runs up to the next
    // comma or brace. The key must be one that Settings writes. The value goes in as raw JSON, so
    // a text such as "NaN" has to bring its own quotes.
    auto withSetting = [](const std::string& key, const std::string& value) {
        std::string settings = Settings(3, 1);
        const size_t at = settings.find("\"" + key + "\": ") + key.size() + 4;
        return settings.replace(at, settings.find_first_of(",}", at) - at, value);
    };
    // 10,000 wall edges and 10,001 door positions: too many pairs to measure.
    std::string crowded = Item("Door", std::vector<std::string>(10001, Point(0, -20)));
    // Each of the 25 rings has 400 edges, 10,000 in all, and 10,001 doors make that 100,010,000
    // pairs. The rings have radius 1 and stand 3 apart, so they never touch.
    for (int r = 0; r < 25; ++r) {
        std::vector<std::string> ring;
        for (int i = 0; i < 400; ++i) {
            const double a = 2 * M_PI * i / 400;
            ring.push_back(Point(float(r * 3 + std::cos(a)), float(std::sin(a))));
        }
        crowded += "," + Item("Room", ring);
    }
    struct Row {
        const char* name;
        std::string plan;
        std::string problem;
    };
    // Each row has one fault and the exact line expected for it. The value 1e39 is a valid number
    // in JSON but exceeds the largest float, about 3.4e38, so it is reported as infinite. The far
    // door stands at z = 10 while the hall ends at z = 3, which gives the 7 m. Items without a
    // name are reported by type alone, as with the second Outside.
    const Row rows[] = {
        {"storey height beyond a float", Plan({Floor(room)}, withSetting("wallsHeight", "1e39")),
         "settings wallsHeight is infinite or not a number"},
        {"storey height written as infinity",
         Plan({Floor(room)}, withSetting("wallsHeight", "\"Infinity\"")),
         "settings wallsHeight is infinite or not a number"},
        {"negative storey height", Plan({Floor(room)}, withSetting("wallsHeight", "-3")),
         "settings wallsHeight -3 is out of range: above 0, at most 100 metres"},
        {"storey height too tall", Plan({Floor(room)}, withSetting("wallsHeight", "250")),
         "settings wallsHeight 250 is out of range: above 0, at most 100 metres"},
        {"negative door height", Plan({Floor(room)}, withSetting("doorsHeight", "-2.1")),
         "settings doorsHeight -2.1 is out of range: above 0, at most 100 metres"},
        {"negative wall thickness",
         Plan({Floor(room)}, withSetting("exteriorWallThickness", "-0.1")),
         "settings exteriorWallThickness -0.1 is out of range: 0 to 10 metres"},
        {"thickness not a number", Plan({Floor(room)}, withSetting("roofThickness", "\"NaN\"")),
         "settings roofThickness is infinite or not a number"},
        {"no such roof", Plan({Floor(room)}, withSetting("roofType", "7")),
         "settings roofType 7 is none of 0 (flat), 1 (hipped), 2 (gabled); a flat roof is built"},
        {"all points on one line",
         Plan({Floor(room + "," + Item("Room", {Point(0, 5), Point(2, 5), Point(4, 5)}, "Line"))}),
         "floor 0 item 1 (Room \"Line\") has all its points on one line; an area needs at least "
         "3 corners"},
        {"all points at one place",
         Plan({Floor(room + "," + Item("Outside", {Point(1, 5), Point(1, 5), Point(1, 5)}))}),
         "floor 0 item 1 (Outside) has all its points at one place; an area needs at least 3 "
         "corners"},
        {"unknown item type",
         Plan({Floor(Item("Sofa", {Point(0, 0), Point(4, 0), Point(4, 3)}, "Couch"))}),
         "floor 0 item 0 (Room \"Couch\") has the unknown type \"Sofa\"; it is built as a room"},
        {"door far from every wall", Plan({Floor(room + "," + Item("Door", {Point(2, 10)}))}),
         "floor 0 item 1 (Door) point 0 is 7 m from the nearest wall; it cuts no hole"},
        {"window on a floor without rooms", Plan({Floor(Item("Window", {Point(2, 0)}))}),
         "floor 0 item 0 (Window) point 0 has no wall on its floor; it cuts no hole"},
        {"door of infinite width",
         Plan({Floor(room + R"(, {"type": "Door", "width": "Infinity", "normalizedPositions": [)" +
                     Point(2, 0) + "]}")}),
         "floor 0 item 1 (Door) has a size that is not a finite number"},
        {"too many corners", Plan({Floor(Item("Room", round, "Round"))}, Settings(3, 1)),
         "floor 0 item 0 (Room \"Round\") has " + std::to_string(corners) +
             " corners; areas of more than " + std::to_string(corners - 1) + " are not built"},
        {"too many openings and walls to measure", Plan({Floor(crowded)}),
         "floor 0 has too many openings and walls to check that each opening is on a wall"},
        {"an object that holds no plan", R"({"name": "shopping list", "items": [1, 2]})",
         "the file holds no plan: it has none of \"floors\", \"spaces\", \"settings\""},
    };
    for (const Row& row : rows) {
        Result r = RunVexlo({"check", TempFile("problem.json", row.plan).string()});
        EXPECT_EQ(r.status, 0) << row.name << ": " << r.err;
        // The line breaks on both sides force a match of a whole line. Other problems may stand
        // beside it, so a row need not list everything that is reported.
        EXPECT_NE(r.out.find("\nproblem: " + row.problem + "\n"), std::string::npos)
            << row.name << ":\n"
            << r.out;
    }
    // A sound plan, the shipped sample, has nothing to report.
    const auto sampleText = engine::Resources::LoadText(Tovrin::kViewerSamplePlan);
    ASSERT_TRUE(sampleText);
    Result sample = RunVexlo({"check", TempFile("sample.json", *sampleText).string()});
    EXPECT_EQ(sample.out.find("problem:"), std::string::npos) << sample.out;
}

TEST(CliTest, StatsNamesRoomsAfterTheirItemsPastSkippedOnes) {
    using namespace plan_texts;
    // Items that build nothing stand between the good ones: three points on one line, areas of two
    // points and a coordinate that is not a number. If names were looked up by the position among
    // the built rooms, B, the second room built, would be called Line, after the second item.
    const std::string spaces =
        Rect("A", 0, 0, 4, 3) + "," +
        Item("Room", {Point(0, 5), Point(2, 5), Point(4, 5)}, "Line") + "," +
        Rect("B", 4, 0, 8, 3) + "," + Item("Room", {Point(0, 9), Point(1, 9)}, "Two") + "," +
        Rect("C", 8, 0, 12, 3) + "," +
        Item("Room", {Point(0, 0), R"({"x": "NaN", "y": 0.5, "z": 0})", Point(4, 3)}, "NaN") + "," +
        Rect("D", 12, 0, 16, 3) + "," + Item("Outside", {Point(0, 20), Point(3, 20)}, "Strip") +
        "," + Item("Outside", {Point(0, 30), Point(3, 30), Point(3, 33)}, "Yard");
    Result r = RunVexlo({"stats", TempFile("names.json", Plan({Floor(spaces)})).string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto floor = nlohmann::json::parse(r.out)["floors"][0];
    // The areas are collected in the order of the report, so the comparison checks their order as
    // well as their names.
    std::vector<std::string> rooms, outside;
    for (const auto& room : floor["rooms"]) rooms.push_back(room["name"]);
    for (const auto& area : floor["outside"]) outside.push_back(area["name"]);
    EXPECT_EQ(rooms, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(outside, std::vector<std::string>{"Yard"});
}

TEST(CliTest, AreasOfTooManyCornersAreNotBuilt) {
    using namespace plan_texts;
    const size_t cap = Corvane::Designer::FloorController::MaxSpaceCorners;
    // Tests both sides of the limit: with exactly as many corners as allowed everything is built,
    // with one more both round areas are left out.
    for (size_t corners : {cap, cap + 1}) {
        std::vector<std::string> round;
        for (size_t i = 0; i < corners; ++i) {
            const double a = 2 * M_PI * double(i) / double(corners);
            round.push_back(Point(float(4 * std::cos(a)), float(4 * std::sin(a))));
        }
        // The same circle is used as a room and as an outside area, because the limit holds for
        // both. The hall between them is item 1, which is why the warnings name items 0 and 2.
        const std::string spaces = Item("Room", round, "Round") + "," + Rect("Hall", 5, 0, 9, 3) +
                                   "," + Item("Outside", round, "Pond");
        Result r = RunVexlo(
            {"stats", TempFile("round.json", Plan({Floor(spaces)}, Settings(3, 0))).string()});
        // Leaving out an area is only a warning, so the command still succeeds and prints its
        // report.
        ASSERT_EQ(r.status, 0) << r.err;
        const auto floor = nlohmann::json::parse(r.out)["floors"][0];
        // At the limit the circle and the hall make 2 rooms; above it only the hall remains.
        EXPECT_EQ(floor["rooms"].size(), corners == cap ? 2u : 1u) << corners;
        EXPECT_EQ(floor["outside"].size(), corners == cap ? 1u : 0u) << corners;
        // The hall comes after the circle, so it is the last room in both cases, and the only one
        // when the circle is skipped.
        EXPECT_EQ(floor["rooms"].back()["name"], "Hall") << corners;
        // The command says why.
        if (corners > cap)
            EXPECT_EQ(r.err,
                      "vexlo: warning: floor 0 item 0 (Room \"Round\") has " +
                          std::to_string(corners) + " corners; areas of more than " +
                          std::to_string(cap) +
                          " are not built\nvexlo: warning: floor 0 item 2 (Outside \"Pond\") has " +
                          std::to_string(corners) + " corners; areas of more than " +
                          std::to_string(cap) + " are not built\n");
        else
            EXPECT_EQ(r.err, "");
    }
}

TEST(CliTest, AFailedWriteToStandardOutputIsAnError) {
    const std::string plan = TempFile("plan.json", kPlan).string();
    // Each of these calls succeeds when its output can be written, so a status of 1 can only come
    // from the failed write.
    for (const std::string& args : {"check '" + plan + "'", "normalize '" + plan + "'",
                                    "stats '" + plan + "'", std::string("--help")}) {
        // This is the folder TempFile uses. It exists by now because the plan was written there
        // above; otherwise the shell could not open the file for the error text.
        const fs::path err =
            fs::temp_directory_path() / ("vexlo_cli_" + std::to_string(::getpid())) / "full.err";
        // On Linux every write to /dev/full fails as if the disk were full. Only the real program
        // can be tested this way, since RunVexlo collects the output in memory.
        const std::string cmd =
            std::string(VEXLO_BINARY) + " " + args + " >/dev/full 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 1) << args;
        std::ifstream in(err);
        std::string message((std::istreambuf_iterator<char>(in)), {});
        // The text must match in full, so one failed write gives one message and nothing else on
        // the error stream, whichever command was running.
        EXPECT_EQ(message,
                  "vexlo: cannot write to standard output: No space left on device; what was "
                  "written is incomplete\n")
            << args;
    }
}
