/*
 * Runs the editor from replay scripts to check that a wall finish picked in the settings changes
 * the 3D view, reaches the plan file and survives reopening. The first run draws a room, takes
 * shots before and after the pick and saves; the second opens the same plan file and takes one
 * more. Shots are compared by an average colour over a fixed patch of wall, so room, window size
 * and view have to stay in step with that patch.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

const char* const kRoom =
    "frames 3\nclick \"Room\"\nwait 0.3\nkey enter\nwait 0.2\ntap-world 0 0\nwait 0.2\n"
    "tap-world 6 0\nwait 0.2\ntap-world 6 4\nwait 0.2\ntap-world 0 4\nwait 0.2\n"
    "click \"Done\"\nwait 0.3\n";

class TexturePickerE2ETest : public e2e::WindowRun {
  protected:
    Outcome Edit(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "edit '" + (dir / "plan.json").string() + "' --replay '" +
                                              Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }
    // How much redder than green the front walls of the 3D view are, on average: brick is red,
    // stone grey.
    float Redness(const char* shot) const {
        const engine::Texture2D t = Load(dir / "shots" / shot);
        float sum = 0;
        // The inner loop steps n along with x, so it ends at 70 rows of 180 pixels, 12600, and the
        // sum divides into a mean per pixel.
        int n = 0;
        // Window pixels of the long front wall, from the bottom left.
        for (int y = 800 - 470; y < 800 - 400; ++y)
            for (int x = 520; x < 700; ++x, ++n) {
                const engine::Color c = t.GetPixel(x, y);
                sum += c.r - c.g;
            }
        return sum / n;
    }
};

}  // namespace

TEST_F(TexturePickerE2ETest, APickedWallFinishShowsOnTheWallsIsSavedAndComesBack) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = Edit(std::string(kRoom) +
                     "click \"3D\"\nwait 1.5\nshot brick.png\nclick \"Settings\"\nwait 0.8\n"
                     "click \"Stone\"\nwait 0.3\nclick \"Close\"\nwait 0.8\nshot stone.png\n"
                     "key ctrl+s\nframes 2\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const float brick = Redness("brick.png"), stone = Redness("stone.png");
    EXPECT_GT(brick, 0.05f) << "the walls start in brick";
    EXPECT_LT(stone, brick - 0.04f) << "stone is greyer";
    const auto plan = nlohmann::json::parse(Read(dir / "plan.json"), nullptr, false);
    EXPECT_EQ(plan["settings"]["selectedTexture"], 2);

    // No room is drawn here: the plan comes from the file the first run saved with ctrl+s, so the
    // finish can only come from there.
    r = Edit("frames 3\nclick \"3D\"\nwait 1.5\nshot reopened.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The reopened plan frames the building closer, so only the colour's side is compared.
    EXPECT_LT(Redness("reopened.png"), brick - 0.04f) << "the stored finish comes back";
}
