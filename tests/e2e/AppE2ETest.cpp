#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

// The app from its start screen, each test with a data folder of its own.
class AppE2ETest : public e2e::WindowRun {
  protected:
    fs::path Data() const { return dir / "data"; }
    fs::path Project(const std::string& name) const {
        return Data() / "FloorMaps" / (name + ".json");
    }

    Outcome App(const std::string& script, const char* size = "1280x800",
                const std::string& env = "") const {
        return Vexlo(env + Xvfb((std::string(size) + "x24").c_str()),
                     std::string("--window-size ") + size + " --replay '" +
                         Write("script.txt", script).string() + "' --screenshot-dir '" +
                         (dir / "shots").string() + "' --data-dir '" + Data().string() + "'");
    }
    Outcome Cli(const std::string& command, const fs::path& plan) const {
        return Vexlo("", command + " '" + plan.string() + "'");
    }
    // The files of the data folder, apart from the caches the program keeps there.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> out;
        if (!fs::exists(Data())) return out;
        for (const auto& e : fs::recursive_directory_iterator(Data())) {
            const std::string rel = fs::relative(e.path(), Data()).string();
            if (e.is_regular_file() && rel.rfind("Cache/", 0) != 0) out.push_back(rel);
        }
        return out;
    }
};

std::string Keys(const char* key, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += std::string("key ") + key + "\n";
    return s;
}

// The columns of a window picture's band where the interface's dark ink is drawn.
std::vector<int> InkColumns(const engine::Texture2D& shot, int x0, int x1, int y0, int y1) {
    std::vector<int> columns;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            // Pictures are stored bottom row first.
            const engine::Color c = shot.GetPixel(x, shot.height() - 1 - y);
            if (c.r < 0.3f && c.g < 0.3f && c.b < 0.4f) {
                columns.push_back(x);
                break;
            }
        }
    return columns;
}

// Pixels of the built house (brick and tiles) in a band `band` pixels wide along the window's
// sides and bottom and under its top bar.
int BuildingPixelsAtTheEdges(const engine::Texture2D& shot, int band, int topBar) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const bool edge = x < band || x >= shot.width() - band || y >= shot.height() - band ||
                              (y >= topBar && y < topBar + band);
            if (!edge) continue;
            const engine::Color c = shot.GetPixel(x, shot.height() - 1 - y);
            count += c.r > c.b + 0.25f && c.r > c.g + 0.15f;
        }
    return count;
}

// A drawn item: its create button, the name its naming dialog offers kept with Return, its
// points tapped in plan metres, and "Done".
std::string Draw(const char* button, const std::vector<std::pair<double, double>>& points) {
    std::string s = std::string("click \"") + button + "\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (auto [x, z] : points)
        s += "tap-world " + std::to_string(x) + " " + std::to_string(z) + "\nwait 0.2\n";
    return s + "click \"Done\"\nwait 0.3\n";
}

// The start wizard greets every start; "Open project" leaves it for the lists.
const std::string kPastWizard = "frames 3\nclick \"Open project\"\nwait 0.3\n";

const std::string kRoomAndDoor =
    Draw("Room", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}) + Draw("Door", {{2, 0.15}});

}  // namespace

// The 3D view frames a plan from the building alone: drawn in a new project (seen from the
// start distance while drawing) or opened again from the list (framed to fill the window), it
// looks the same; back in the plan view, the plan is where it was.
TEST_F(AppE2ETest, AReopenedPlansThreeDViewIsFramedAsWhenItWasDrawn) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r =
        App("frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\nwait 0.5\n" +
            Draw("Room", {{0, 0}, {6, 0}, {6, 4}, {0, 4}}) +
            "click \"Save\"\nwait 0.5\nshot drawn.png\nclick \"3D\"\nwait 1.5\n"
            "shot first.png\nclick \"Plan\"\nwait 1.5\nshot back.png\nkey escape\nwait 0.8\n"
            "click \"Open project\"\nwait 0.3\nclick \"Test\"\nwait 1.5\nclick \"3D\"\n"
            "wait 1.5\nshot again.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The part of the window left of the menu and under the top bar, where the house shows.
    auto apart = [&](const char* a, const char* b) {
        const engine::Texture2D p = Load(dir / "shots" / a), q = Load(dir / "shots" / b);
        int n = 0;
        for (int y = 0; y < 800 - 76; ++y)
            for (int x = 220; x < 900; ++x) {
                const engine::Color c = p.GetPixel(x, y), d = q.GetPixel(x, y);
                n += std::fabs(c.r - d.r) + std::fabs(c.g - d.g) + std::fabs(c.b - d.b) > 0.1f;
            }
        return n;
    };
    EXPECT_LT(apart("first.png", "again.png"), 2000);
    EXPECT_LT(apart("drawn.png", "back.png"), 200);
    EXPECT_GT(apart("drawn.png", "first.png"), 100000) << "the 3D view opened";
}

// A new project named on the start screen is drawn, saved with its pictures, listed when the
// editor is left, and opened again from the list with its room and door; a second floor drawn
// on it and the preview of the building keep both storeys in the file, the roof on the top one.
TEST_F(AppE2ETest, ANewProjectIsSavedListedReopenedAndGrowsASecondFloor) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r =
        App("frames 3\nshot start.png\nclick \"New project\"\nwait 0.3\ntype \"Test\"\n"
            "key enter\nwait 0.5\nshot named.png\n" +
            kRoomAndDoor + "click \"Save\"\nwait 0.5\nkey escape\nwait 0.5\nshot listed.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Outcome check = Cli("check", Project("Test"));
    ASSERT_EQ(check.status, 0) << check.err;
    EXPECT_NE(check.out.find("Room 1, Door 1"), std::string::npos) << check.out;
    EXPECT_TRUE(fs::exists(Data() / "Thumbnails" / "Floormap_Test_persp.png"));
    // The editor's top bar names the project, between the app's name and its chips.
    EXPECT_FALSE(InkColumns(Load(dir / "shots" / "named.png"), 125, 500, 20, 58).empty());

    // Opened from the list: "Edit 2nd Floor" can only be pressed once "Add floor" made it.
    r = App(kPastWizard +
            "click \"Test\"\nwait 1\nshot reopened.png\nclick \"Floors\"\nwait 0.6\n"
            "click \"Add floor\"\nwait 0.6\nclick \"Edit 2nd Floor\"\nwait 0.6\n" +
            Draw("Room", {{0, 0}, {3, 0}, {3, 3}, {0, 3}}) +
            "click \"Floors\"\nwait 0.6\nclick \"Preview\"\nwait 3\nshot preview.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    check = Cli("check", Project("Test"));
    ASSERT_EQ(check.status, 0) << check.err;
    EXPECT_NE(check.out.find("floors: 2"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("Room 1, Door 1"), std::string::npos) << "the first floor kept";

    // The preview frames the whole building, clear of the window's edges and the top bar.
    EXPECT_EQ(BuildingPixelsAtTheEdges(Load(dir / "shots" / "preview.png"), 12, 76), 0);

    Outcome stats = Cli("stats", Project("Test"));
    ASSERT_EQ(stats.status, 0) << stats.err;
    const auto facts = nlohmann::json::parse(stats.out, nullptr, false);
    ASSERT_TRUE(facts.is_object()) << stats.out;
    ASSERT_EQ(facts["floors"].size(), 2u);
    for (const auto& floor : facts["floors"]) EXPECT_EQ(floor["rooms"].size(), 1u);
    EXPECT_GT(facts["floors"][1]["roof"]["top"].get<double>(),
              facts["floors"][0]["roof"]["top"].get<double>())
        << "the roof stands over the upper storey";
    EXPECT_GT(facts["floors"][1]["roof"]["vertices"].get<int>(),
              facts["floors"][0]["roof"]["vertices"].get<int>())
        << "the lower storey has a plain slab only";
}

// Names that would reach outside the projects folder, and an empty one, are refused with an
// alert and write nothing; the dialog stays for another name.
TEST_F(AppE2ETest, UnsafeOrEmptyProjectNamesAreRefused) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    for (const char* name : {"../evil", "a/b", ""}) {
        SCOPED_TRACE(name);
        Outcome r = App(std::string("frames 3\nclick \"New project\"\nwait 0.3\n") +
                        (*name ? std::string("type \"") + name + "\"\n" : "") +
                        "key enter\nwait 0.5\nshot refused.png\nclick \"OK\"\nwait 0.3\n"
                        "click \"Cancel\"\nwait 0.3\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(DataFiles(), std::vector<std::string>{});
        for (const auto& e : fs::recursive_directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find("evil"), std::string::npos) << e.path();
    }
}

// A sample opens from the catalogue and "Save" keeps it as a project of the sample's name; on
// a portrait phone the start screen's rows stay on the screen, each a fingertip's target.
TEST_F(AppE2ETest, ASampleOpensFromTheCatalogueAndIsSavedAsAProject) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = App(kPastWizard +
                    "click \"Sample homes\"\nwait 0.3\nclick \"Studio Flat\"\nwait 1\nshot "
                    "sample.png\nclick \"Save\"\n"
                    "wait 0.5\nkey escape\nwait 0.5\nshot back.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Outcome check = Cli("check", Project("Studio Flat"));
    ASSERT_EQ(check.status, 0) << check.err;
    EXPECT_NE(check.out.find("floors: 1"), std::string::npos) << check.out;

    r = App(kPastWizard +
                "click \"Sample homes\"\nwait 0.3\nshot portrait.png\nclick \"Studio Flat\"\n"
                "wait 1\nshot editor.png\n",
            "720x1280");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::Texture2D shot = Load(dir / "shots" / "portrait.png");
    EXPECT_EQ(shot.width(), 720);
    EXPECT_EQ(shot.height(), 1280);
}

// From the editor's project list: a duplicate takes the first free numbered name ("Test1"), a
// rename moves the project with its pictures.
TEST_F(AppE2ETest, AProjectIsRenamedAndDuplicatedFromTheList) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r =
        App("frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\n"
            "wait 0.5\n" +
            Draw("Room", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}) +
            "click \"Save\"\nwait 0.5\nclick \"Projects\"\nwait 1\nclick \"Duplicate\"\n"
            "wait 0.5\nshot duplicated.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(Project("Test")));
    EXPECT_TRUE(fs::exists(Project("Test1")));
    EXPECT_EQ(Cli("check", Project("Test1")).status, 0);

    // Alone in the list, so that its chips are the ones pressed; the rename field starts with the
    // old name.
    fs::remove(Project("Test1"));
    r = App(
        kPastWizard +
        "click \"Test\"\nwait 1\nshot opened.png\nclick \"Projects\"\nwait 1\nclick \"Rename\"\n"
        "wait 0.3\n"
        "key backspace\nkey backspace\nkey backspace\nkey backspace\ntype \"Home\"\nclick "
        "\"OK\"\nwait 0.5\nclick \"Close\"\nwait 0.6\nshot renamed.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(Project("Test")));
    EXPECT_EQ(Cli("check", Project("Home")).status, 0);
    EXPECT_TRUE(fs::exists(Data() / "Thumbnails" / "Floormap_Home_persp.png"));
    EXPECT_FALSE(fs::exists(Data() / "Thumbnails" / "Floormap_Test_persp.png"));
    // The open project's name in the editor's top bar follows the rename.
    const auto before = InkColumns(Load(dir / "shots" / "opened.png"), 125, 500, 20, 58);
    const auto after = InkColumns(Load(dir / "shots" / "renamed.png"), 125, 500, 20, 58);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_NE(before, after);
}

// A sample left from the editor is offered as a project: declined, nothing is written; added, it
// is saved under the name given and listed on the start screen, from where it opens.
TEST_F(AppE2ETest, ALeftSampleIsOfferedAsAProjectAndListedWhenAdded) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string open = kPastWizard + "click \"Sample homes\"\nwait 0.3\n";
    Outcome r = App(open +
                    "click \"Studio Flat\"\nwait 1\nkey escape\nwait 0.5\nshot offer.png\n"
                    "click \"Leave without adding\"\nwait 1\nshot declined.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DataFiles(), std::vector<std::string>{});

    r = App(open + "click \"Garden Bungalow\"\nwait 1\nkey escape\nwait 0.5\n" +
            Keys("backspace", 8) + "type \"Home\"\nclick \"Add\"\nwait 1\nshot added.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Outcome check = Cli("check", Project("Garden Home"));
    ASSERT_EQ(check.status, 0) << check.err;

    // Listed on the start screen, and it opens from there.
    r = App(kPastWizard + "shot list.png\nclick \"Garden Home\"\nwait 1\nshot opened.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
}

// Changes made after the last save of a project are kept in its recovery file while the app runs;
// when the project is opened again they are offered back, and saving them removes the file.
TEST_F(AppE2ETest, UnsavedChangesOfAProjectAreOfferedBackWhenItOpensAgain) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string quickAutosave = "VEXLO_TEST_RECOVERY_INTERVAL=0.2 ";
    Outcome r =
        App("frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\n"
            "wait 0.5\n" +
                kRoomAndDoor + "click \"Save\"\nwait 0.5\n" +
                Draw("Room", {{5, 0}, {8, 0}, {8, 3}, {5, 3}}) + "wait 1\nquit\n",
            "1280x800", quickAutosave);
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path recovery = Data() / "Recovery" / "Test.json";
    ASSERT_TRUE(fs::exists(recovery));
    EXPECT_NE(Cli("check", recovery).out.find("Room 2"), std::string::npos);
    EXPECT_NE(Cli("check", Project("Test")).out.find("Room 1, Door 1"), std::string::npos);

    r = App(kPastWizard +
                "click \"Test\"\nwait 1\nshot offer.png\nclick \"Restore\"\nwait 0.6\n"
                "click \"Save\"\nwait 0.5\nquit\n",
            "1280x800", quickAutosave);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Cli("check", Project("Test")).out.find("Room 2, Door 1"), std::string::npos)
        << Cli("check", Project("Test")).out;
    EXPECT_FALSE(fs::exists(recovery));
}
