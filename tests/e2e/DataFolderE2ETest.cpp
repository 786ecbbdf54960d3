#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "data/FloorMapJson.h"
#include "e2e/WindowRun.h"

namespace fs = std::filesystem;

namespace {

using namespace Corvane::Designer::DataModel;

// A first save into a data folder that cannot take it shows the alert (its OK button is
// clicked), and the drawing stays: once the folder is usable again, the next save keeps it.
const char* const kSaveTwice =
    "frames 3\nclick \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n"
    "tap-world 0 0\nwait 0.2\ntap-world 3 0\nwait 0.2\ntap-world 3 2\nwait 0.2\n"
    "tap-world 0 2\nwait 0.2\nclick \"Done\"\nwait 0.3\n"
    "key ctrl+s\nwait 0.5\nshot alert.png\nclick \"OkBtn\"\nwait 0.6\nwait 2\nkey ctrl+s\nframes "
    "2\nquit\n";

class DataFolderE2ETest : public e2e::WindowRun {
  protected:
    // Runs the editor on `plan` after `before` (shell lines), with `repair` run beside it once
    // the alert of the first save is on screen, all under `launcher` ("" or "unshare -rm").
    e2e::Outcome Edit(const fs::path& plan, const fs::path& data, const std::string& repair,
                      const std::string& before = "", const std::string& launcher = "") const {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        const std::string watch = "i=0; until grep -q alert.png '" + out.string() +
                                  "' 2>/dev/null || [ $i -gt 1200 ]; do i=$((i+1)); sleep 0.05; "
                                  "done; " +
                                  repair;
        const fs::path run =
            Write("run.sh", before + "\n( " + watch + " ) &\n" + Xvfb("1280x800x24") + " '" +
                                VEXLO_BINARY + "' edit '" + plan.string() + "' --replay '" +
                                Write("script.txt", kSaveTwice).string() + "' --data-dir '" +
                                data.string() + "' --screenshot-dir '" + (dir / "shots").string() +
                                "' >'" + out.string() + "' 2>'" + err.string() + "'\nstatus=$?\n" +
                                after + "\nexit $status\n");
        const int status = std::system((launcher + " sh '" + run.string() + "'").c_str());
        e2e::Outcome r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }
    // Shell lines run after the editor, before its status is returned.
    std::string after;

    static size_t Rooms(const fs::path& plan) {
        FloorMapV2 read = DeserializeFloorMapJsonFile(Read(plan));
        if (!read.floors || read.floors->empty() || !read.floors->front().spaces) return 0;
        return read.floors->front().spaces->size();
    }
};

TEST_F(DataFolderE2ETest, ADataFolderThatCannotBeMadeAlertsOnTheFirstSaveAndNothingIsWritten) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path blocker = Write("blocker", "a file where the folder should be");
    const fs::path data = blocker / "data";
    e2e::Outcome r = Edit(data / "plan.json", data, "true");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(blocker), "a file where the folder should be");
}

TEST_F(DataFolderE2ETest, AReadOnlyOrFullDiskAlertsOnTheFirstSaveAndTheDrawingIsSavedOnRetry) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // A tiny disk of our own: a tmpfs in a mount namespace of an unprivileged user namespace,
    // where even root meets a read-only or a full disk.
    const fs::path disk = dir / "disk";
    fs::create_directories(disk);
    const std::string mount = "mount -t tmpfs -o size=64k tmpfs '" + disk.string() + "'";
    if (std::system(("unshare -rm sh -c \"" + mount + "\" 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no unprivileged tmpfs here";
    const std::string filler = (disk / "filler").string();
    struct Row {
        const char* name;
        std::string spoil, repair;
    };
    const Row rows[] = {
        {"read-only", "mount -o remount,ro '" + disk.string() + "'",
         "mount -o remount,rw '" + disk.string() + "'"},
        {"full", "head -c 1000000 /dev/zero >'" + filler + "' 2>/dev/null",
         "rm -f '" + filler + "'"},
    };
    for (const Row& row : rows) {
        fs::remove(dir / "saved.json");
        after =
            "cp '" + (disk / "plan.json").string() + "' '" + (dir / "saved.json").string() + "'";
        e2e::Outcome r = Edit(disk / "plan.json", disk, row.repair,
                              mount + " || exit 9\n" + row.spoil, "unshare -rm");
        EXPECT_EQ(r.status, 0) << row.name << ": " << r.err;
        EXPECT_TRUE(fs::exists(dir / "shots" / "alert.png")) << row.name;
        // The disk went away with its namespace; the plan saved on it was copied out first.
        ASSERT_TRUE(fs::exists(dir / "saved.json")) << row.name;
        EXPECT_EQ(Rooms(dir / "saved.json"), 1u) << row.name;
    }
}

}  // namespace
