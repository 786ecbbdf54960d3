#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "e2e/Pixels.h"
#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Difference;
using e2e::Outcome;

// Zoomed in, turned and panned in the 3D view, so that whatever the next project inherits of it
// shows.
const std::string kMoveAway =
    "click \"3D\"\nwait 0.8\nscroll 450 430 6\ndrag 500 400 700 250 0.4\n"
    "rdrag 450 430 300 300 0.4\nwait 0.8\n";

class OpenedProjectViewE2ETest : public e2e::WindowRun {
  protected:
    Outcome App(const std::string& script) const {
        return Vexlo(
            "VEXLO_TEST_WALK_FILE='" + (dir / "walk.txt").string() + "' " + Xvfb("1280x800x24"),
            "--replay '" + Write("script.txt", script).string() + "' --screenshot-dir '" +
                (dir / "shots").string() + "' --data-dir '" + (dir / "data").string() + "'");
    }
    engine::Texture2D Shot(const char* name) const { return Load(dir / "shots" / name); }
};

}  // namespace

// Each project opens as the first one does, whatever the one before it was left at: a new
// project after a saved one, a duplicate after that, a sample during the duplicate's preview. Each
// shows in the plan view at the plan's own framing, its 3D view at the default angles, and a walk
// through a plan without rooms starts at its origin.
TEST_F(OpenedProjectViewE2ETest, EveryProjectOpensWithItsOwnView) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::string room = "click \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (const char* corner : {"0 0", "3 0", "3 2", "0 2"})
        room += std::string("tap-world ") + corner + "\nwait 0.2\n";
    room += "click \"Done\"\nwait 0.3\n";
    // As they look at the start: a new project, then a sample.
    Outcome r =
        App("frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\nwait 1.5\n"
            "shot new_first.png\nclick \"3D\"\nwait 1.5\nshot new_first_3d.png\nclick \"Plan\"\n"
            "wait 0.8\n" +
            room + "click \"Save\"\nwait 3\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    r =
        App("frames 3\nclick \"Open project\"\nwait 0.3\nclick \"Sample homes\"\nwait 0.3\n"
            "click \"Studio Flat\"\nwait 1.5\nshot sample_first.png\nclick \"3D\"\nwait 1.5\n"
            "shot sample_first_3d.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;

    r =
        App("frames 3\nclick \"Open project\"\nwait 0.3\nclick \"Test\"\nwait 1.5\n"
            "shot saved_first.png\n"
            // The preview turns the view to 3D; leaving it, the plan is seen from above again.
            "click \"Floors\"\nwait 0.5\nclick \"Preview\"\nwait 2\nclick \"Exit preview\"\n"
            "wait 1.5\nshot left_preview.png\n" +
            kMoveAway +
            "click \"Walk\"\nwait 0.5\nhold-key w 1\n"
            // From the walk, a new project.
            "click \"Projects\"\nwait 1\nclick \"New project\"\nwait 0.5\ntype \"Fresh\"\n"
            "key enter\nwait 1.5\nshot new_after.png\nclick \"Walk\"\nwait 0.5\n"
            "click \"3D\"\nwait 1.5\nshot new_after_3d.png\nscroll 450 430 6\n"
            // From its 3D view, the saved project's duplicate.
            "click \"Projects\"\nwait 1\nclick \"Duplicate\"\nwait 0.5\nclick \"Test1\"\n"
            "wait 1.5\nshot duplicate.png\n" +
            kMoveAway +
            // From its preview, a sample.
            "click \"Floors\"\nwait 0.5\nclick \"Preview\"\nwait 2\n"
            "click \"Projects\"\nwait 1\nclick \"Sample homes\"\nwait 0.3\n"
            "click \"Studio Flat\"\nwait 1.5\nshot sample.png\nclick \"3D\"\nwait 1.5\n"
            "shot sample_3d.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;

    // Nearly the same pictures: only the names differ, and the sample's outlines, which take
    // colours of their own on every open.
    const struct {
        const char* shot;
        const char* first;
        float most;
    } pairs[] = {{"new_after.png", "new_first.png", 0.01f},
                 {"new_after_3d.png", "new_first_3d.png", 0.01f},
                 {"left_preview.png", "saved_first.png", 0.01f},
                 {"duplicate.png", "saved_first.png", 0.01f},
                 {"sample.png", "sample_first.png", 0.04f},
                 {"sample_3d.png", "sample_first_3d.png", 0.01f}};
    for (const auto& p : pairs)
        EXPECT_LT(Difference(Shot(p.shot), Shot(p.first)), p.most) << p.shot << " vs " << p.first;

    std::istringstream walk(Read(dir / "walk.txt"));
    std::string word;
    float x = NAN, z = NAN;
    walk >> word >> x >> z;
    EXPECT_EQ(word, "start");
    EXPECT_NEAR(x, 0.0f, 1e-3f) << "not where the walk through the saved project ended";
    EXPECT_NEAR(z, 0.0f, 1e-3f);
}
