#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/WindowRun.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

// A room of four corners from (x0, 0), its offered name kept.
std::string DrawRoom(int x0) {
    std::string s = "click \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (auto [x, z] : {std::pair{0, 0}, {3, 0}, {3, 2}, {0, 2}})
        s += "tap-world " + std::to_string(x0 + x) + " " + std::to_string(z) + "\nwait 0.2\n";
    return s + "click \"Done\"\nwait 0.3\n";
}

// The reopened plan is framed to fill the view: zoomed out, there is room for a second one.
const std::string kSecondRoom = "scroll 450 430 -10\nwait 0.5\n" + DrawRoom(4);

// After the app quit, nothing of the script runs any more: this shot is never taken.
const std::string kStillOpen = "wait 1\nshot still-open.png\n";

// The window closed by the window manager (or ended by the system) while a project has unsaved
// work, answered each way.
struct Case {
    const char* what;
    std::string close;  // the close request and the answers to it
    int rooms;          // rooms in the project file afterwards
    int recovered;      // rooms in its recovery file; -1: there is none
};

class CloseWindowE2ETest : public e2e::WindowRun {
  protected:
    fs::path Data() const { return dir / "data"; }

    Outcome Run(const std::string& args, const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), args + " --replay '" +
                                              Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + Data().string() + "'");
    }
    Outcome App(const std::string& script) const { return Run("", script); }
    Outcome Edit(const fs::path& plan, const std::string& script) const {
        return Run("edit '" + plan.string() + "'", script);
    }

    // The number of rooms `vexlo stats` counts on the plan's first floor; -1 without the file.
    int Rooms(const fs::path& plan) const {
        if (!fs::exists(plan)) return -1;
        Outcome stats = Vexlo("", "stats '" + plan.string() + "'");
        const auto facts = nlohmann::json::parse(stats.out, nullptr, false);
        if (stats.status != 0 || !facts.is_object() || facts["floors"].empty()) return -1;
        return static_cast<int>(facts["floors"][0]["rooms"].size());
    }
    bool StillOpen() const { return fs::exists(dir / "shots" / "still-open.png"); }

    static std::vector<Case> Cases() {
        return {
            {"No thanks!", "close\nwait 0.5\nshot asked.png\nclick \"No thanks!\"\n", 1, -1},
            {"OK", "close\nwait 0.5\nclick \"OK\"\n", 2, -1},
            {"closed again", "close\nwait 0.5\nclose\n", 1, 2},
            {"system end", "close signal\n", 1, 2},
        };
    }
};

TEST_F(CloseWindowE2ETest, ClosingAProjectWithUnsavedWorkAsksAndNeverLosesIt) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path project = Data() / "FloorMaps" / "Test.json";
    const fs::path recovery = Data() / "Recovery" / "Test.json";
    // Nothing unsaved: the first close request quits.
    Outcome r =
        App("frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\n"
            "wait 0.5\n" +
            DrawRoom(0) + "click \"Save\"\nwait 6\nclose\n" + kStillOpen);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(StillOpen());
    ASSERT_EQ(Rooms(project), 1);
    const fs::path saved = dir / "saved";
    fs::copy(Data(), saved, fs::copy_options::recursive);

    for (const Case& c : Cases()) {
        fs::remove_all(Data());
        fs::remove_all(dir / "shots");
        fs::copy(saved, Data(), fs::copy_options::recursive);
        r = App("frames 3\nclick \"Open project\"\nwait 0.3\nclick \"Test\"\nwait 1\n" +
                kSecondRoom + c.close + kStillOpen);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_FALSE(StillOpen()) << c.what << ": the app quit";
        EXPECT_EQ(Rooms(project), c.rooms) << c.what;
        EXPECT_EQ(Rooms(recovery), c.recovered) << c.what;
    }

    // A project named anew after another was open keeps its work as its own. It opens at the
    // start's framing, not zoomed in on the room of Test, so the same room fits it.
    fs::remove_all(Data());
    fs::copy(saved, Data(), fs::copy_options::recursive);
    r =
        App("frames 3\nclick \"Open project\"\nwait 0.3\nclick \"Test\"\nwait 1\n"
            "click \"Projects\"\nwait 1\nclick \"New project\"\nwait 0.5\ntype \"Fresh\"\n"
            "key enter\nwait 0.5\n" +
            DrawRoom(0) + "close signal\n" + kStillOpen);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(recovery)) << "nothing is offered as the changes of Test";
    EXPECT_EQ(Rooms(Data() / "Recovery" / "Fresh.json"), 1);
}

// The editor opened on a plan file asks the same question and saves to that file.
TEST_F(CloseWindowE2ETest, ClosingTheEditorOfAPlanFileAsksAndNeverLosesIt) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path plan = dir / "plan.json";
    const fs::path recovery = Data() / "Recovery" / "plan.json";
    Outcome r =
        Edit(plan, "frames 3\n" + DrawRoom(0) + "key ctrl+s\nframes 2\nclose\n" + kStillOpen);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(StillOpen()) << "nothing unsaved: the first close request quits";
    ASSERT_EQ(Rooms(plan), 1);
    const std::string saved = Read(plan);

    for (const Case& c : Cases()) {
        std::ofstream(plan) << saved;
        fs::remove_all(Data());
        fs::remove_all(dir / "shots");
        r = Edit(plan, "frames 3\n" + kSecondRoom + c.close + kStillOpen);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_FALSE(StillOpen()) << c.what << ": the app quit";
        EXPECT_EQ(Rooms(plan), c.rooms) << c.what;
        EXPECT_EQ(Rooms(recovery), c.recovered) << c.what;
    }
}

}  // namespace
