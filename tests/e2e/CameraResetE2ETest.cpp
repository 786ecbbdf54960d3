#include <gtest/gtest.h>

#include <string>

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

class CameraResetE2ETest : public e2e::WindowRun {};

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
