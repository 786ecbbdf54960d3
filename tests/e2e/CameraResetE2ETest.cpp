#include <gtest/gtest.h>

#include <string>

#include "e2e/Pixels.h"
#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

// Pixels of the drawn room (its wooden floor, brick walls and roof: redder than the grid, the
// grass and the sky) in the plan's part of the window, right of the view buttons and left of
// the menu.
int RoomPixels(const engine::Texture2D& shot) {
    int count = 0;
    for (int y = 80; y < shot.height(); ++y)
        for (int x = 200; x < 900 && x < shot.width(); ++x) {
            const engine::Color c = shot.GetPixel(x, shot.height() - 1 - y);
            count += c.r > c.g + 0.08f && c.r > c.b + 0.08f;
        }
    return count;
}

using e2e::Difference;

class CameraResetE2ETest : public e2e::WindowRun {
  protected:
    // The app from its start screen at 1280 x 800.
    e2e::Outcome Start(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "--replay '" + Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }
    engine::Texture2D Shot(const char* name) const { return Load(dir / "shots" / name); }
};

// A plan panned out of sight comes back with "Reset camera", tapped with a finger or clicked, in
// the plan view and in the 3D view.
TEST_F(CameraResetE2ETest, ResetCameraBringsAPlanPannedAwayBack) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::string room = "click \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (const char* corner : {"0 0", "3 0", "3 2", "0 2"})
        room += std::string("tap-world ") + corner + "\nwait 0.2\n";
    room += "click \"Done\"\nwait 0.3\n";
    // Right-dragged in the plan view from beside the room, the plan moves with the pointer, out
    // past the top left.
    const std::string away = "rdrag 850 740 210 90 0.4\nwait 0.5\n";
    const std::string script = "frames 3\n" + room + "wait 1\nshot drawn.png\n" + away +
                               "shot away.png\nclick \"Reset camera\"\nwait 1.5\nshot back.png\n" +
                               away +
                               "touch-tap 109 367\nwait 1.5\nshot tapped.png\n"
                               "click \"3D\"\nwait 1\nrdrag 850 600 250 150 0.4\n"
                               "rdrag 850 600 250 150 0.4\nwait 0.5\nshot away3d.png\n"
                               "click \"Reset camera\"\nwait 1.5\nshot back3d.png\nquit\n";
    const fs::path shots = dir / "shots";
    e2e::Outcome r = Vexlo(Xvfb("1280x800x24"),
                           "edit '" + (dir / "plan.json").string() + "' --replay '" +
                               Write("script.txt", script).string() + "' --screenshot-dir '" +
                               shots.string() + "' --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const int drawn = RoomPixels(Load(shots / "drawn.png"));
    ASSERT_GT(drawn, 5000);
    EXPECT_LT(RoomPixels(Load(shots / "away.png")), drawn / 20) << "panned out of sight";
    // Framed, the room fills the free part of the window.
    for (const char* shot : {"back.png", "tapped.png"})
        EXPECT_GT(RoomPixels(Load(shots / shot)), drawn * 8) << shot;
    EXPECT_LT(RoomPixels(Load(shots / "away3d.png")), drawn / 20);
    EXPECT_GT(RoomPixels(Load(shots / "back3d.png")), drawn) << "the house framed in 3D";
}

}  // namespace

// With nothing drawn there is nothing to frame: "Reset camera" brings back the view a new project
// opens with, from above after zooming in and out, and at the 3D view's first angles after
// zooming out and orbiting.
TEST_F(CameraResetE2ETest, ResetCameraOnAnEmptyPlanGivesTheNewProjectsViewBack) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    e2e::Outcome r = Start(
        "frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\nwait 1.5\n"
        "shot fresh.png\nscroll 500 450 6\nwait 1\nshot zoomed_in.png\nclick \"Reset camera\"\n"
        "wait 1\nshot reset_in.png\nscroll 500 450 -8\nwait 1\nshot zoomed_out.png\n"
        "click \"Reset camera\"\nwait 1\nshot reset_out.png\nclick \"3D\"\nwait 1.5\n"
        "shot fresh_3d.png\nscroll 500 450 -6\ndrag 500 400 700 250 0.4\nwait 1\n"
        "shot moved_3d.png\nclick \"Reset camera\"\nwait 1\nshot reset_3d.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const struct {
        const char *fresh, *moved, *reset;
    } steps[] = {{"fresh.png", "zoomed_in.png", "reset_in.png"},
                 {"fresh.png", "zoomed_out.png", "reset_out.png"},
                 {"fresh_3d.png", "moved_3d.png", "reset_3d.png"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.moved);
        EXPECT_GT(Difference(Shot(s.fresh), Shot(s.moved)), 0.02f) << "the view moved";
        EXPECT_LT(Difference(Shot(s.fresh), Shot(s.reset)), 0.005f);
    }
}

// In the building preview the plan is emptied: "Reset camera" frames the whole building again as
// the preview first did.
TEST_F(CameraResetE2ETest, ResetCameraInThePreviewFramesTheWholeBuilding) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    e2e::Outcome r = Start(
        "frames 3\nwait 0.5\nclick \"Open project\"\nwait 0.5\nclick \"Sample homes\"\nwait 1\n"
        "click \"Family House\"\nwait 2\nclick \"Floors\"\nwait 0.5\nclick \"Preview\"\n"
        "wait 2\nshot preview.png\nrdrag 600 500 300 250 0.4\nscroll 600 500 4\nwait 1\n"
        "shot away.png\nclick \"Reset camera\"\nwait 1.5\nshot back.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(Difference(Shot("preview.png"), Shot("away.png")), 0.05f) << "the view moved";
    EXPECT_LT(Difference(Shot("preview.png"), Shot("back.png")), 0.005f);
}
