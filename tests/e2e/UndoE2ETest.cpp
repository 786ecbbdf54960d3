/*
 * Checks undo and redo from outside, by replaying scripts in the real window and reading back what
 * was saved. Scripts are strung together from shared pieces that draw an item, drag a corner or a
 * slider, and save. Plan tests run the editor on one plan file that carries over from run to run,
 * while project tests start the app without a plan and read the files under its data directory.
 * Most checks compare saved data; the undo arrow's greying is read from screenshots.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

// A drawn item: its create button, the offered name kept, its points tapped in plan metres.
std::string Draw(const char* button, const std::vector<std::pair<double, double>>& points) {
    // Enter accepts the offered name before the first tap, and the waits let the window take in
    // each step before the next one.
    std::string s = std::string("click \"") + button + "\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (auto [x, z] : points)
        s += "tap-world " + std::to_string(x) + " " + std::to_string(z) + "\nwait 0.2\n";
    return s + "click \"Done\"\nwait 0.3\n";
}

// The save has to come before quitting, since the tests judge a run by the file it leaves behind.
const char* const kSaveAndQuit = "key ctrl+s\nframes 2\nquit\n";
// The room picked by a tap inside it, and its corner (4, 0) dragged to (3.5, -0.5).
const char* const kDragCorner =
    "wait 1\ntap-world 2 1.5\nwait 0.3\ndrag-world 4 0 3.5 -0.5 0.5\nwait 0.5\n";
// The wall height's slider knob in the settings panel, at 3 m, pulled to the right.
const char* const kWallHeightDrag =
    "click \"Settings\"\nwait 0.8\ndrag 243 113 330 113 0.5\nwait 0.3\nshot slider.png\n"
    "click \"Close\"\nwait 0.8\n";

// The plan path, the script and the shots all live under the fixture's dir, so a second run in the
// same test opens what the first one saved and overwrites its script.
class UndoE2ETest : public e2e::WindowRun {
  protected:
    fs::path Plan() const { return dir / "plan.json"; }

    Outcome Edit(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "edit '" + Plan().string() + "' --replay '" +
                                              Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }
    // Without the edit command no plan path is given, so a script has to create its project first,
    // and the results are read from the data directory.
    Outcome App(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "--replay '" + Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }
    // A plan of one 4 x 3 m room, saved by the editor.
    std::string SavedRoom() const {
        Outcome r =
            Edit("frames 3\n" + Draw("Room", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}) + kSaveAndQuit);
        // A fatal ASSERT needs a function returning void, so a failed run is only recorded here
        // and the caller goes on with whatever text was read.
        EXPECT_EQ(r.status, 0) << r.err;
        return Read(Plan());
    }
    static nlohmann::json Json(const std::string& text) {
        // With exceptions off, text that isn't JSON gives a discarded value instead of a throw;
        // is_object() is false for it.
        return nlohmann::json::parse(text, nullptr, false);
    }
    // The saved room's corners in plan metres.
    std::vector<std::pair<double, double>> Corners() const {
        std::vector<std::pair<double, double>> out;
        const auto plan = Json(Read(Plan()));
        // Saved positions are fractions of a 50 m square centred on the origin: 0.5 becomes 0 m,
        // and 0.58 becomes 0.58 * 50 - 25 = 4 m.
        for (const auto& p : plan["floors"][0]["spaces"][0]["normalizedPositions"])
            out.push_back({p["x"].get<double>() * 50 - 25, p["y"].get<double>() * 50 - 25});
        return out;
    }
    static bool Has(const std::vector<std::pair<double, double>>& corners, double x, double z) {
        // A corner counts as found within 1 cm on both axes, whatever its place in the list, which
        // absorbs rounding from the normalised form.
        for (auto [cx, cz] : corners)
            if (std::abs(cx - x) < 0.01 && std::abs(cz - z) < 0.01) return true;
        return false;
    }
};

TEST_F(UndoE2ETest, UndoOfACornerDragSavesThePlanBeforeItAndRedoBringsTheDragBack) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string before = SavedRoom();
    // Makes sure the corner to be dragged is there at the start; otherwise the later check that it
    // has gone would prove nothing.
    ASSERT_TRUE(Has(Corners(), 4, 0));

    Outcome r = Edit(std::string("frames 3\n") + kDragCorner + "shot dragged.png\nkey ctrl+z\n" +
                     "wait 0.3\nshot undone.png\n" + kSaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    // The file is compared as whole text, so a leftover change anywhere in the plan fails, not
    // only one in the corner.
    EXPECT_EQ(Read(Plan()), before) << "the whole drag is one step";
    // Only the undone step was left, so nothing is left to undo: the arrow is greyed.
    const engine::Texture2D undone = Load(dir / "shots" / "undone.png");
    const engine::Texture2D dragged = Load(dir / "shots" / "dragged.png");
    auto arrowInk = [](const engine::Texture2D& shot) {
        // Window pixels of the undo arrow's chip, from the bottom left.
        int dark = 0;
        for (int y = 800 - 54; y < 800 - 22; ++y)
            for (int x = 910; x < 948; ++x) {
                const engine::Color c = shot.GetPixel(x, y);
                // The comparison adds 1 for a pixel dark in all three channels and 0 otherwise, so
                // a greyed arrow has to leave no such pixel at all.
                dark += c.r < 0.4f && c.g < 0.4f && c.b < 0.4f;
            }
        return dark;
    };
    EXPECT_GT(arrowInk(dragged), 20) << "a dark arrow while there is a step to undo";
    EXPECT_EQ(arrowInk(undone), 0) << "greyed with nothing to undo";

    // The first run saved the plan with its drag undone, so the corner is at (4, 0) again and the
    // same drag can be repeated. This time the buttons are used instead of the keys.
    r = Edit(std::string("frames 3\n") + kDragCorner +
             "click \"Undo\"\nwait 0.3\nclick \"Redo\"\nwait 0.3\nshot redone.png\n" +
             kSaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto corners = Corners();
    EXPECT_TRUE(Has(corners, 3.5, -0.5)) << "the drag is back";
    // Together with the check above, this tells a moved corner from an extra one added beside the
    // old.
    EXPECT_FALSE(Has(corners, 4, 0));
}

TEST_F(UndoE2ETest, ASliderDragIsOneStepAndAnItemsCreationIsUndoneWithItsPoint) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string before = SavedRoom();
    const std::string door = Draw("Door", {{2, 0.15}});

    // The slider dragged over many frames comes back to 3 m with one undo.
    Outcome r = Edit("frames 3\n" + door + kWallHeightDrag + "key ctrl+z\nwait 0.3\n" +
                     "click \"Settings\"\nwait 0.8\nshot slider-undone.png\nclick \"Close\"\n" +
                     "wait 0.8\n" + kSaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    auto plan = Json(Read(Plan()));
    EXPECT_EQ(plan["settings"]["wallsHeight"].get<double>(), 3.0);
    // The room and the door are both entries in spaces, so 2 means that the single undo took back
    // the slider alone.
    EXPECT_EQ(plan["floors"][0]["spaces"].size(), 2u) << "the door stays";

    // Back over the slider, the door's point and the door itself: the plan as it was.
    Write("plan.json", before);
    // The plan file was put back to the room alone, because the run before saved the door in it.
    // Three undos then match three steps, newest first: the slider, the door's point, the door.
    r = Edit("frames 3\n" + door + kWallHeightDrag + "key ctrl+z\nwait 0.3\nkey ctrl+z\n" +
             "wait 0.3\nkey ctrl+z\nwait 0.3\nshot before.png\n" + kSaveAndQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(Plan()), before);
}

TEST_F(UndoE2ETest, AFloorAddedInTheProjectEditorIsUndoneAndRedoneWithCtrlY) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // Both runs share this start, which leaves a project with two floors and the floors panel
    // closed, so that the next key or click goes to the editor.
    const std::string start =
        "frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\nwait 0.5\n" +
        Draw("Room", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}) +
        "click \"Floors\"\nwait 0.6\nclick \"Add floor\"\nwait 0.6\nclick \"Close\"\nwait 0.6\n";
    const fs::path project = dir / "data" / "FloorMaps" / "Test.json";
    Outcome r = App(start + "key ctrl+z\nwait 0.3\nclick \"Save\"\nwait 0.5\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto plan = Json(Read(project));
    // Fatal on purpose: the next line indexes the first floor, which has to exist.
    ASSERT_EQ(plan["floors"].size(), 1u);
    EXPECT_EQ(plan["floors"][0]["spaces"].size(), 1u) << "the room stays";

    // Removing the first run's file lets the second create the same project afresh, and keeps an
    // old save from being read as the new one.
    fs::remove(project);
    r = App(start +
            "key ctrl+z\nwait 0.3\nkey ctrl+y\nwait 0.3\nshot redone.png\nclick \"Save\"\n" +
            "wait 0.5\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    plan = Json(Read(project));
    // One floor here would mean that the redo did nothing, as the undo before it had taken the
    // second away.
    EXPECT_EQ(plan["floors"].size(), 2u);
}

TEST_F(UndoE2ETest, FurniturePlacedInTheInteriorSceneIsUndoneOnePieceAtATime) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r =
        App("frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\nwait 0.5\n" +
            Draw("Room", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}) +
            "click \"Save\"\nwait 0.5\nclick \"Furnish\"\nwait 2\nclick \"Sofa\"\nwait 0.5\n"
            "click \"Armchair\"\nwait 0.5\nkey ctrl+z\nwait 0.3\nshot furniture.png\n"
            "click \"Save\"\nwait 0.5\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto interior = Json(Read(dir / "data" / "Interior" / "Test.json"));
    ASSERT_TRUE(interior.is_object());
    std::vector<std::string> placed;
    // Pieces from every floor go into one list, so a stray piece on another level would fail the
    // comparison too.
    for (const auto& level : interior["floors"])
        for (const auto& o : level["sceneObjects"]) placed.push_back(o["prefabName"]);
    // Comparing the whole list catches both an undo that removed nothing, leaving the sofa and the
    // armchair, and one that removed both, leaving it empty.
    EXPECT_EQ(placed, std::vector<std::string>{"Sofa"}) << "the armchair is undone, the sofa stays";
}

}  // namespace
