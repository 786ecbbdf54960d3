#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

// The app from its start screen with a project "Test" of its own data folder.
class PreviewE2ETest : public e2e::WindowRun {
  protected:
    fs::path Data() const { return dir / "data"; }
    fs::path Project() const { return Data() / "FloorMaps" / "Test.json"; }

    Outcome App(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "--replay '" + Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + Data().string() + "'");
    }
    std::string Check() const { return Vexlo("", "check '" + Project().string() + "'").out; }
};

// An item of the create button, its offered name kept, its points tapped in plan metres.
std::string Draw(const char* button, const std::vector<std::pair<double, double>>& points) {
    std::string s = std::string("click \"") + button + "\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (auto [x, z] : points)
        s += "tap-world " + std::to_string(x) + " " + std::to_string(z) + "\nwait 0.2\n";
    return s + "click \"Done\"\nwait 0.3\n";
}

// A new project "Test" with a room and a door, saved, then shown in the preview.
const std::string kSavedThenPreviewed =
    "frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\nwait 0.5\n" +
    Draw("Room", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}) + Draw("Door", {{2, 0.15}}) +
    Draw("Outside", {{-2, -2}, {6, -2}, {6, 5}, {-2, 5}}) +
    "click \"Save\"\nwait 0.5\nclick \"Floors\"\nwait 0.6\nclick \"Preview\"\nwait 2\n";

// Shares of a picture's pixels: red (brick and tiles), red in its top quarter (the roof) and
// green (grass).
struct Colours {
    double red = 0, redOnTop = 0, green = 0;
};
Colours ColoursOf(const engine::Texture2D& shot) {
    Colours c;
    const double all = static_cast<double>(shot.width()) * shot.height();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            // Pictures are stored bottom row first.
            const engine::Color p = shot.GetPixel(x, y);
            const bool red = p.r > 0.15f && p.r > 1.4f * p.g && p.r > 1.4f * p.b;
            c.red += red / all;
            c.redOnTop += (red && y >= shot.height() * 3 / 4) / all;
            c.green += (p.g > 0.15f && p.g > 1.3f * p.r && p.g > 1.3f * p.b) / all;
        }
    return c;
}

}  // namespace

// Every way of saving while the building is previewed writes the plan as it was, not the
// editor the preview emptied.
TEST_F(PreviewE2ETest, SavingInThePreviewKeepsTheDrawing) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::pair<const char*, const char*> ways[] = {
        {"top bar", "click \"Save\"\n"},
        {"keys", "key ctrl+s\n"},
        {"projects panel", "click \"Projects\"\nwait 0.6\nclick \"SaveButton\"\n"},
    };
    for (const auto& [how, save] : ways) {
        fs::remove_all(Data());
        Outcome r = App(kSavedThenPreviewed + save + "wait 0.5\nshot saved.png\nquit\n");
        ASSERT_EQ(r.status, 0) << how << ": " << r.err;
        EXPECT_NE(Check().find("Room 1, Door 1"), std::string::npos) << how << ": " << Check();
    }
}

// Escape leaves the preview and a second one the editor, which keeps the project with its
// items; a two-floor project keeps both floors however the preview was left.
TEST_F(PreviewE2ETest, EscapeLeavesThePreviewThenTheEditorAndTheProjectStays) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = App(kSavedThenPreviewed + "key escape\nwait 0.5\nshot left.png\nkey escape\n" +
                    "wait 1\nshot list.png\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(fs::exists(Project())) << "the project is not deleted";
    EXPECT_NE(Check().find("Room 1, Door 1"), std::string::npos) << Check();
    EXPECT_TRUE(fs::exists(Data() / "Thumbnails" / "Floormap_Test_persp.png"));
    // The building's picture the preview took, which the project list shows, looks like the 3D
    // view: textured walls under the roof, in the garden.
    const Colours building = ColoursOf(Load(Data() / "Thumbnails" / "Building_Test_persp.png"));
    EXPECT_GT(building.red, 0.05) << "brick and tiles";
    EXPECT_GT(building.redOnTop, 0.01) << "the roof";
    EXPECT_GT(building.green, 0.05) << "the garden";

    // A second floor drawn, then the preview on it and left by Escape after a save.
    fs::remove_all(Data());
    r = App("frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\nwait 0.5\n" +
            Draw("Room", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}) + Draw("Door", {{2, 0.15}}) +
            "click \"Floors\"\nwait 0.6\nclick \"Add floor\"\nwait 0.6\n" +
            "click \"Edit 2nd Floor\"\nwait 0.6\n" +
            Draw("Room", {{0, 0}, {3, 0}, {3, 3}, {0, 3}}) +
            "click \"Floors\"\nwait 0.6\nclick \"Preview\"\nwait 2\nclick \"Floor down\"\n" +
            "wait 0.5\nkey ctrl+s\nwait 0.5\nkey escape\nwait 0.5\nkey escape\nwait 1\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string check = Check();
    EXPECT_NE(check.find("floors: 2"), std::string::npos) << check;
    EXPECT_NE(check.find("Room 1, Door 1"), std::string::npos) << "the ground floor: " << check;
    EXPECT_NE(check.find("Room 1, Door 0"), std::string::npos) << "the upper floor: " << check;
}
