#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/PlanPixels.h"
#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

using e2e::kOriginX;
using e2e::kOriginY;
using e2e::kPixelsPerMetre;
using e2e::Pixel;

// A 4 x 3 room, still being drawn.
const std::string kDrawing =
    "frames 3\nclick \"Room\"\nwait 0.3\nkey enter\nwait 0.2\ntap-world 0 0\nwait 0.2\n"
    "tap-world 4 0\nwait 0.2\ntap-world 4 3\nwait 0.2\ntap-world 0 3\nwait 0.2\n";
const std::string kRoom = kDrawing + "click \"Done\"\nwait 0.5\n";
const char* const kSaveAndQuit = "key ctrl+s\nframes 2\nquit\n";

// Pixels of the colour of the popup's red delete button.
int DeleteButtonPixels(const engine::Texture2D& shot) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            count += std::abs(c.r - 0.80f) < 0.04f && std::abs(c.g - 0.22f) < 0.04f &&
                     std::abs(c.b - 0.20f) < 0.04f;
        }
    return count;
}

class InfoPopupE2ETest : public e2e::WindowRun {
  protected:
    fs::path Plan() const { return dir / "plan.json"; }
    Outcome Edit(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "edit '" + Plan().string() + "' --replay '" +
                                              Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }
    std::string Check() const { return Vexlo("", "check '" + Plan().string() + "'").out; }
    engine::Texture2D Shot(const char* name) const { return Load(dir / "shots" / name); }
};

}  // namespace

// A tap on the dimmed background closes the popup at once, over a corner as inside a room.
TEST_F(InfoPopupE2ETest, ATapOnTheBackgroundClosesThePopupAtOnce) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The corner's popup opens while the room is drawn, the room's once it is done.
    Outcome r = Edit(kDrawing + "rclick " + Pixel(4, 3) + "\nwait 0.1\nshot corner.png\ntap " +
                     Pixel(-3, -2) + "\nframes 2\nshot corner-closed.png\nclick \"Done\"\n" +
                     "wait 0.5\nrclick " + Pixel(2, 1.5) + "\nwait 0.1\nshot area.png\ntap " +
                     Pixel(-3, -2) + "\nframes 2\nshot area-closed.png\n" + kSaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    // The button is 220 x 60 pixels; a little of the plan's brick and the entry's red text
    // match its colour too.
    for (const char* name : {"corner", "area"}) {
        EXPECT_GT(DeleteButtonPixels(Shot((std::string(name) + ".png").c_str())), 10000) << name;
        EXPECT_LT(DeleteButtonPixels(Shot((std::string(name) + "-closed.png").c_str())), 1000)
            << name << ": closed by the tap";
    }
    EXPECT_NE(Check().find("Room 1"), std::string::npos) << Check();
}

// Inside a room the popup's "Delete" deletes the room once confirmed; cancelled, it stays.
TEST_F(InfoPopupE2ETest, DeleteInsideARoomDeletesItAfterTheConfirmation) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string open = "rclick " + Pixel(2, 1.5) + "\nwait 0.3\nshot area.png\n" +
                             "click \"Delete\"\nwait 0.5\nshot confirm.png\n";
    Outcome r = Edit(kRoom + open + "click \"Cancel\"\nwait 0.6\n" + kSaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Check().find("Room 1"), std::string::npos) << "cancelled: " << Check();

    r = Edit("wait 1\n" + open + "click \"OkBtn\"\nwait 0.6\nshot deleted.png\n" + kSaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Check().find("Room 0"), std::string::npos) << "confirmed: " << Check();
}
