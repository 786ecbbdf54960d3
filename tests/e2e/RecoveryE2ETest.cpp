#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "data/FloorMapJson.h"
#include "e2e/WindowRun.h"

namespace fs = std::filesystem;

namespace {

using namespace Corvane::Designer::DataModel;

// A room of four corners drawn through plan points, its offered name kept.
std::string DrawRoom(double x0, double z0) {
    std::string s = "click \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (auto [x, z] : {std::pair{0.0, 0.0}, {3.0, 0.0}, {3.0, 2.0}, {0.0, 2.0}}) {
        char line[64];
        std::snprintf(line, sizeof line, "tap-world %g %g\nwait 0.2\n", x0 + x, z0 + z);
        s += line;
    }
    return s + "click \"Done\"\nwait 0.3\n";
}

class RecoveryE2ETest : public e2e::WindowRun {
  protected:
    fs::path Plan() const { return dir / "plan.json"; }
    fs::path Data() const { return dir / "data"; }
    fs::path RecoveryFile() const { return Data() / "Recovery" / "plan.json"; }

    std::string EditArgs(const fs::path& plan, const std::string& script,
                         const fs::path& data) const {
        return "edit '" + plan.string() + "' --replay '" + Write("script.txt", script).string() +
               "' --data-dir '" + data.string() + "'";
    }
    e2e::Outcome Edit(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), EditArgs(Plan(), script, Data()));
    }

    // Starts the editor with the writer of `target` set to stop at `at`, kills it with SIGKILL
    // once it stopped there, and says whether it got that far.
    bool KillWhileWriting(const fs::path& target, const std::string& at,
                          const std::string& script) const {
        const fs::path mark = dir / "stopped";
        fs::remove(mark);
        const std::string env = "VEXLO_TEST_RECOVERY_INTERVAL=0.2 VEXLO_TEST_PAUSE_PATH='" +
                                target.string() + "' VEXLO_TEST_PAUSE_AT=" + at +
                                " VEXLO_TEST_PAUSE_MARK='" + mark.string() + "' ";
        const std::string cmd = env + Xvfb("1280x800x24") + " '" + VEXLO_BINARY + "' " +
                                EditArgs(Plan(), script, Data()) + " >/dev/null 2>'" +
                                (dir / "stderr.txt").string() + "'";
        const pid_t shell = ::fork();
        if (shell == 0) {
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        pid_t writer = 0;
        for (int i = 0; i < 1200 && writer <= 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (fs::exists(mark)) writer = std::atoi(Read(mark).c_str());
            int status = 0;
            if (::waitpid(shell, &status, WNOHANG) == shell) return false;
        }
        if (writer > 0)
            ::kill(writer, SIGKILL);
        else
            ::kill(shell, SIGKILL);
        ::waitpid(shell, nullptr, 0);
        return writer > 0;
    }

    static size_t Rooms(const std::string& text) {
        FloorMapV2 plan = DeserializeFloorMapJsonFile(text);
        if (!plan.floors || plan.floors->empty() || !plan.floors->front().spaces) return 0;
        return plan.floors->front().spaces->size();
    }
};

TEST_F(RecoveryE2ETest, KilledAtAnyPointOfASaveTheOldPlanStaysAndItsChangesAreOffered) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
#ifndef VEXLO_TEST_HOOKS
    GTEST_SKIP() << "a Release build has no writer pause";
#endif
    // Two rooms, so that the reopened view, fitted to them, shows the free place between them.
    ASSERT_EQ(
        Edit("frames 3\n" + DrawRoom(-4, -3) + DrawRoom(1, 1) + "key ctrl+s\nframes 2\nquit\n")
            .status,
        0);
    const std::string saved = Read(Plan());
    ASSERT_EQ(Rooms(saved), 2u);
    EXPECT_FALSE(fs::exists(RecoveryFile())) << "a saved plan leaves nothing to recover";

    // A second room is autosaved, then the save of the plan is killed part-way.
    const std::string secondRoom =
        "frames 3\n" + DrawRoom(-1.5, -1) + "wait 0.5\nkey ctrl+s\nwait 120\nquit\n";
    const std::string half = std::to_string(saved.size() / 2);
    const std::string points[] = {"0", "1", half, std::to_string(saved.size()), "rename"};
    for (const std::string& at : points) {
        fs::remove(RecoveryFile());
        ASSERT_TRUE(KillWhileWriting(Plan(), at, secondRoom))
            << at << ": " << Read(dir / "stderr.txt");
        EXPECT_EQ(Read(Plan()), saved) << at << ": the plan is its old version";
        ASSERT_TRUE(fs::exists(RecoveryFile())) << at;
        EXPECT_EQ(Rooms(Read(RecoveryFile())), 3u) << at << ": the changes are kept";
    }
    // Killed while the recovery file itself is rewritten: the plan and the last recovery stay.
    const std::string recovered = Read(RecoveryFile());
    ASSERT_TRUE(KillWhileWriting(
        RecoveryFile(), "10",
        "frames 3\nwait 0.5\nclick \"Restore\"\nwait 0.6\n" + DrawRoom(-4, 1) + "wait 120\n"));
    EXPECT_EQ(Read(Plan()), saved);
    EXPECT_EQ(Read(RecoveryFile()), recovered);

    // Discarded, the offer goes and the plan is as saved; restored, the changes come back
    // unsaved, and a normal save keeps them and removes the recovery file.
    const char* offer = "frames 3\nwait 0.5\nclick \"%s\"\nwait 0.6\n%sframes 2\nquit\n";
    char script[200];
    std::snprintf(script, sizeof script, offer, "Discard", "");
    ASSERT_EQ(Edit(script).status, 0);
    EXPECT_FALSE(fs::exists(RecoveryFile()));
    EXPECT_EQ(Read(Plan()), saved);
    EXPECT_NE(Edit("frames 3\nwait 0.5\nclick \"Restore\"\nquit\n").status, 0) << "no offer left";

    ASSERT_TRUE(KillWhileWriting(Plan(), "1", secondRoom));
    std::snprintf(script, sizeof script, offer, "Restore", "");
    ASSERT_EQ(Edit(script).status, 0);
    EXPECT_EQ(Read(Plan()), saved) << "restored, not saved";
    EXPECT_EQ(Rooms(Read(RecoveryFile())), 3u) << "the restored changes are still unsaved";
    std::snprintf(script, sizeof script, offer, "Restore", "key ctrl+s\n");
    ASSERT_EQ(Edit(script).status, 0);
    EXPECT_EQ(Rooms(Read(Plan())), 3u);
    EXPECT_FALSE(fs::exists(RecoveryFile()));
}

}  // namespace
