/*
 * Drives the app in a virtual X display with a replay script that names, renames and cancels items
 * through the naming dialog, then saves and quits. The test and the app share only the plan file:
 * the app is told to edit it, and once the run has ended the test reads it back and compares its
 * items as short strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FloorMapJson.h"
#include "e2e/WindowRun.h"

namespace {

namespace fs = std::filesystem;
using namespace Corvane::Designer::DataModel;

class NamingDialogE2ETest : public e2e::WindowRun {
  protected:
    fs::path Plan() const { return dir / "plan.json"; }

    // The saved items as "type name points".
    std::vector<std::string> Saved() const {
        std::vector<std::string> out;
        const FloorMapV2 plan = DeserializeFloorMapJsonFile(Read(Plan()));
        // Only the first floor is read. A plan without floors or spaces gives an empty list, so
        // the comparison fails instead of an empty optional being dereferenced.
        if (!plan.floors || plan.floors->empty() || !plan.floors->front().spaces) return out;
        for (const FloorMapItem& item : *plan.floors->front().spaces)
            out.push_back(
                item.type.value_or("") + " " + item.name.value_or("") + " " +
                std::to_string(item.normalizedPositions ? item.normalizedPositions->size() : 0));
        return out;
    }
};

TEST_F(NamingDialogE2ETest, TypedNamesAndReturnNameItemsAndCancelKeepsARenamedOne) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The save has to come after the last edit and before quitting, because the result is read
    // from disk.
    const std::string script =
        "frames 3\n"
        // A room named by typing and Return, then drawn.
        "click \"Room\"\nwait 0.3\ntype \"Kitchen\"\nwait 0.1\nkey enter\nwait 0.2\n"
        "tap-world 0 0\nwait 0.2\ntap-world 4 0\nwait 0.2\ntap-world 4 3\nwait 0.2\n"
        "tap-world 0 3\nwait 0.2\nclick \"Done\"\nwait 0.3\n"
        // A rename typed and cancelled leaves the room as it was.
        "click \"Rename\"\nwait 0.3\ntype \"Hall\"\nwait 0.1\nshot rename.png\n"
        "click \"Cancel\"\nwait 0.3\n"
        // A new door cancelled at once is gone.
        "click \"Door\"\nwait 0.3\nclick \"Cancel\"\nwait 0.3\n"
        // A window keeps the name it is offered.
        "click \"Window\"\nwait 0.3\nclick \"CREATE WINDOW\"\nwait 0.3\ntap-world 2 3\nwait 0.2\n"
        "click \"Done\"\nwait 0.3\nkey ctrl+s\nframes 2\nquit\n";
    e2e::Outcome r =
        Vexlo(Xvfb("1280x800x24"), "edit '" + Plan().string() + "' --replay '" +
                                       Write("script.txt", script).string() +
                                       "' --screenshot-dir '" + (dir / "shots").string() +
                                       "' --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "shots" / "rename.png"));
    // Four corner taps give the room 4 points, and the cancelled "Hall" leaves it "Kitchen". The
    // second entry is type "Window", name "Window 1" and 1 point, from the single tap at 2 3.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Room Kitchen 4", "Window Window 1 1"}));
}

}  // namespace
