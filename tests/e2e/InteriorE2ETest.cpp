#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/WindowRun.h"
#include "engine/render/Texture2D.h"
#include "interior/ModuleMeshes.h"
#include "support/PlanTexts.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;

// The start wizard greets every start; "Open project" leaves it for the list of projects.
const std::string kPastWizard = "frames 3\nclick \"Open project\"\nwait 0.3\n";

// The app from its start screen with a project of one room, furnished through "Furnish".
class InteriorE2ETest : public e2e::WindowRun {
  protected:
    fs::path Data() const { return dir / "data"; }
    fs::path Shot(const std::string& name) const { return dir / "shots" / name; }

    Outcome App(const std::string& script, const char* size = "1280x800") const {
        return Vexlo(Xvfb((std::string(size) + "x24").c_str()),
                     std::string("--window-size ") + size + " --replay '" +
                         Write("script.txt", script).string() + "' --screenshot-dir '" +
                         (dir / "shots").string() + "' --data-dir '" + Data().string() + "'");
    }
    // A new project "Flat" with one room of 3 x 3 m, saved.
    static std::string NewFlat() {
        std::string s =
            "frames 3\nclick \"New project\"\nwait 0.3\ntype \"Flat\"\nkey enter\nwait 0.5\n"
            "click \"Room\"\nwait 0.3\nkey enter\nwait 0.2\n";
        for (const char* p : {"0 0", "3 0", "3 3", "0 3"})
            s += std::string("tap-world ") + p + "\nwait 0.2\n";
        return s + "click \"Done\"\nwait 0.3\nclick \"Save\"\nwait 0.5\n";
    }
    nlohmann::json Furniture() const {
        return nlohmann::json::parse(Read(Data() / "Interior" / "Flat.json"), nullptr, false);
    }
    // The mean difference of two pictures of the same size, per channel in 0..1, over the box
    // [x0, x1) x [y0, y1) given as fractions of the picture.
    static double MeanDifference(const engine::Texture2D& a, const engine::Texture2D& b,
                                 float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1) {
        EXPECT_EQ(a.width(), b.width());
        EXPECT_EQ(a.height(), b.height());
        double sum = 0;
        int n = 0;
        for (int y = int(y0 * a.height()); y < int(y1 * a.height()); ++y)
            for (int x = int(x0 * a.width()); x < int(x1 * a.width()); ++x) {
                const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
                n += 3;
            }
        return n ? sum / n : 0.0;
    }
};

}  // namespace

// "Furnish" shows the saved room with the catalogue; "Bed" puts a bed on its floor; "Save" keeps
// it in the project's interior file, and the next time the project is furnished the bed stands
// where it was, in the same picture. "Back" returns to the project's editor, with no start
// wizard over it.
TEST_F(InteriorE2ETest, APlacedBedIsSavedAndComesBackWhereItWas) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = App(NewFlat() +
                    "click \"Furnish\"\nwait 1\nshot empty.png\nclick \"Bed\"\nwait 0.5\n"
                    "shot bed.png\nclick \"Save\"\nwait 0.3\nclick \"Back\"\nwait 1\n"
                    // Back in the editor with nothing over it: its buttons take clicks.
                    "shot editor.png\nclick \"3D\"\nwait 0.3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json saved = Furniture();
    ASSERT_TRUE(saved.is_object()) << Read(Data() / "Interior" / "Flat.json");
    EXPECT_EQ(saved["floorMapFile"], "Flat");
    ASSERT_EQ(saved["floors"].size(), 1u);
    const auto& objects = saved["floors"][0]["sceneObjects"];
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["prefabName"], "Bed");
    const auto& at = objects[0]["position"];
    EXPECT_NEAR(at["y"].get<double>(), 0.0, 1e-4) << "on the floor";
    EXPECT_GT(at["x"].get<double>(), 0.0);
    EXPECT_LT(at["x"].get<double>(), 3.0) << "in the room";
    EXPECT_GT(at["z"].get<double>(), 0.0);
    EXPECT_LT(at["z"].get<double>(), 3.0) << "in the room";

    const engine::Texture2D empty = Load(Shot("empty.png")), bed = Load(Shot("bed.png"));
    // The room stands left of the catalogue; the bed changes its middle, nothing of the rest.
    EXPECT_GT(MeanDifference(empty, bed, 0.3f, 0.35f, 0.5f, 0.65f), 0.03) << "the bed shows";
    EXPECT_LT(MeanDifference(empty, bed, 0.75f, 0.1f, 1.0f, 0.9f), 0.01) << "the catalogue stays";

    // Opened again from the start screen: the same bed in the same place, the same picture.
    r = App(kPastWizard +
            "click \"Flat\"\nwait 1\nclick \"Furnish\"\nwait 1\nshot reopened.png\n"
            "click \"Save\"\nwait 0.3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json reopened = Furniture();
    const auto& again = reopened["floors"][0]["sceneObjects"];
    ASSERT_EQ(again.size(), 1u);
    for (const char* axis : {"x", "y", "z"}) {
        EXPECT_NEAR(again[0]["position"][axis].get<double>(), at[axis].get<double>(), 1e-4);
        EXPECT_NEAR(again[0]["rotation"][axis].get<double>(),
                    objects[0]["rotation"][axis].get<double>(), 1e-3);
    }
    EXPECT_LT(MeanDifference(bed, Load(Shot("reopened.png"))), 0.01);
}

// A duplicate of a furnished project, made from the editor's project list, is furnished the same:
// its floor carries a new id, and its furniture file has the bed on that floor, where the
// original's stands, in the same picture.
TEST_F(InteriorE2ETest, ADuplicatedProjectHasTheSameFurniture) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = App(NewFlat() +
                    "click \"Furnish\"\nwait 1\nclick \"Bed\"\nwait 0.5\n"
                    // A tap on the floor lets go of the bed: no outline.
                    "tap-world 0.3 2.7\nwait 0.3\nshot original.png\n"
                    "click \"Save\"\nwait 0.3\nclick \"Back\"\nwait 1\nclick \"Projects\"\nwait 1\n"
                    "click \"Duplicate\"\nwait 0.5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    r = App(kPastWizard + "click \"Flat1\"\nwait 1\nclick \"Furnish\"\nwait 1\nshot copy.png\n");
    ASSERT_EQ(r.status, 0) << r.err;

    const auto floorId = [&](const char* project) {
        const auto plan = nlohmann::json::parse(
            Read(Data() / "FloorMaps" / (std::string(project) + ".json")), nullptr, false);
        return plan.is_object() ? plan["floors"][0]["uniqueId"].get<std::string>() : "";
    };
    ASSERT_FALSE(floorId("Flat1").empty());
    ASSERT_NE(floorId("Flat1"), floorId("Flat"));
    const auto copy =
        nlohmann::json::parse(Read(Data() / "Interior" / "Flat1.json"), nullptr, false);
    ASSERT_TRUE(copy.is_object()) << "the copy has furniture";
    EXPECT_EQ(copy["floorMapFile"], "Flat1");
    ASSERT_EQ(copy["floors"].size(), 1u);
    EXPECT_EQ(copy["floors"][0]["floorUniqueId"], floorId("Flat1"));
    const nlohmann::json furniture = Furniture();
    const auto& original = furniture["floors"][0];
    EXPECT_EQ(original["floorUniqueId"], floorId("Flat")) << "the original's stays";
    ASSERT_EQ(copy["floors"][0]["sceneObjects"].size(), 1u);
    EXPECT_EQ(copy["floors"][0]["sceneObjects"][0]["prefabName"], "Bed");
    EXPECT_EQ(copy["floors"][0]["sceneObjects"][0]["position"],
              original["sceneObjects"][0]["position"]);
    // Below the top bar, which names the project, the two pictures are the same.
    EXPECT_LT(MeanDifference(Load(Shot("original.png")), Load(Shot("copy.png")), 0, 0.0f, 1, 0.88f),
              0.01);
}

// A second armchair picked lands beside the first, not on it. With a module selected, a card
// under the top bar offers "Turn" and "Remove"; removing is undone like any change. Reopened, an
// armchair tapped on turns with "Turn" and R, and another goes with Delete; "Copy" and Ctrl+D
// put more like it on free spots.
TEST_F(InteriorE2ETest, PickedModulesStandApartAndTurnAndGoWhenAsked) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = App(NewFlat() +
                    "click \"Furnish\"\nwait 1\nclick \"Armchair\"\nwait 0.5\nclick \"Armchair\"\n"
                    "wait 0.5\nshot two.png\nclick \"Remove\"\nwait 0.5\nshot removed.png\n"
                    "key ctrl+z\nwait 0.5\nshot undone.png\nclick \"Save\"\nwait 0.3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json objects = Furniture()["floors"][0]["sceneObjects"];
    ASSERT_EQ(objects.size(), 2u) << "the removed armchair is back";
    const Tovrin::ModuleMesh* chair = Tovrin::FindStarterModule("Armchair");
    ASSERT_TRUE(chair);
    auto at = [](const nlohmann::json& o, const char* axis) {
        return o["position"][axis].get<double>();
    };
    EXPECT_GT(std::hypot(at(objects[0], "x") - at(objects[1], "x"),
                         at(objects[0], "z") - at(objects[1], "z")),
              std::min(chair->size.x, chair->size.z) - 0.02)
        << "side by side, not on top of each other";
    for (const auto& o : objects)
        for (const char* axis : {"x", "z"}) {
            EXPECT_GT(at(o, axis), 0.3) << "in the room";
            EXPECT_LT(at(o, axis), 2.7) << "in the room";
        }
    const engine::Texture2D two = Load(Shot("two.png")), removed = Load(Shot("removed.png"));
    EXPECT_GT(MeanDifference(two, removed, 0.2f, 0.3f, 0.55f, 0.6f), 0.004) << "one armchair goes";
    EXPECT_GT(MeanDifference(Load(Shot("undone.png")), removed, 0.2f, 0.3f, 0.55f, 0.6f), 0.004)
        << "and comes back";
    // The card's white under the top bar's left end, there while an armchair is selected.
    auto cardShows = [](const engine::Texture2D& shot) {
        int white = 0;
        for (int x = 20; x < 260; ++x) {
            const engine::Color c = shot.GetPixel(x, shot.height() - 90);
            white += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
        }
        return white > 200;
    };
    EXPECT_TRUE(cardShows(two));
    EXPECT_FALSE(cardShows(removed));

    auto tapOn = [&](const nlohmann::json& o) {
        return "tap-world " + std::to_string(at(o, "x")) + " " + std::to_string(at(o, "z")) +
               "\nwait 0.3\n";
    };
    r = App(kPastWizard + "click \"Flat\"\nwait 1\nclick \"Furnish\"\nwait 1\n" +
            tapOn(objects[0]) + "click \"Turn\"\nwait 0.2\nkey r\nwait 0.2\n" + tapOn(objects[1]) +
            "key delete\nwait 0.3\nclick \"Save\"\nwait 0.3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json kept = Furniture()["floors"][0]["sceneObjects"];
    ASSERT_EQ(kept.size(), 1u) << "Delete took the other armchair";
    EXPECT_NEAR(at(kept[0], "x"), at(objects[0], "x"), 0.01);
    EXPECT_NEAR(at(kept[0], "z"), at(objects[0], "z"), 0.01);
    const double turned =
        kept[0]["rotation"]["y"].get<double>() - objects[0]["rotation"]["y"].get<double>();
    EXPECT_NEAR(std::fmod(turned + 720.0, 360.0), 180.0, 0.1) << "two quarter turns";

    r = App(kPastWizard + "click \"Flat\"\nwait 1\nclick \"Furnish\"\nwait 1\n" + tapOn(kept[0]) +
            "click \"Copy\"\nwait 0.3\nkey ctrl+d\nwait 0.3\nshot copies.png\nclick \"Save\"\n"
            "wait 0.3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json copies = Furniture()["floors"][0]["sceneObjects"];
    ASSERT_EQ(copies.size(), 3u) << "\"Copy\" and Ctrl+D each added one";
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i]["prefabName"], "Armchair");
        for (size_t k = 0; k < i; ++k)
            EXPECT_GT(std::hypot(at(copies[i], "x") - at(copies[k], "x"),
                                 at(copies[i], "z") - at(copies[k], "z")),
                      std::min(chair->size.x, chair->size.z) - 0.02)
                << i << " apart from " << k;
    }
}

// On a portrait phone the catalogue is a sheet along the bottom under the room, its cards a
// fingertip's size, and picking one works there as well.
TEST_F(InteriorE2ETest, TheCatalogueIsABottomSheetOnAPortraitPhone) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r = App(NewFlat() +
                        "click \"Furnish\"\nwait 1\nshot portrait.png\nclick \"Sofa\"\nwait 0.5\n"
                        "click \"Save\"\nwait 0.3\n",
                    "720x1280");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json saved = Furniture();
    const auto& objects = saved["floors"][0]["sceneObjects"];
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["prefabName"], "Sofa");

    const engine::Texture2D shot = Load(Shot("portrait.png"));
    ASSERT_EQ(shot.width(), 720);
    ASSERT_EQ(shot.height(), 1280);
    // Rows from the bottom: the sheet's white right of the cards, the scene's ground above it.
    auto whiteRow = [&](int y) {
        int white = 0;
        for (int x = 360; x < 720; ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            white += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
        }
        return white > 340;
    };
    EXPECT_TRUE(whiteRow(100)) << "the sheet at the bottom";
    EXPECT_TRUE(whiteRow(400)) << "the sheet at the bottom";
    EXPECT_FALSE(whiteRow(700)) << "the room above it";
    EXPECT_FALSE(whiteRow(1100)) << "the room above it";
}

// A room deleted in the editor leaves its furniture standing outside every room: the interior
// scene says so in an alert, keeps that furniture and frames it in red on the ground.
TEST_F(InteriorE2ETest, FurnitureLeftOutsideTheRoomsIsKeptAndShown) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    using namespace plan_texts;
    fs::create_directories(Data() / "FloorMaps");
    fs::create_directories(Data() / "Interior");
    std::ofstream(Data() / "FloorMaps" / "Flat.json") << Plan({Floor(Rect("Bedroom", 0, 0, 3, 3))});
    auto module = [](const char* prefab, float x, float z) {
        return std::string("{\"prefabName\": \"") + prefab +
               "\", \"position\": {\"x\": " + std::to_string(x) +
               ", \"y\": 0, \"z\": " + std::to_string(z) +
               "}, \"rotation\": {\"x\": 0, \"y\": 0, \"z\": 0}, \"scale\": {\"x\": 1, "
               "\"y\": 1, \"z\": 1}}";
    };
    std::ofstream(Data() / "Interior" / "Flat.json")
        << "{\"version\": \"v2\", \"floors\": [{\"floorUniqueId\": \"\", \"sceneObjects\": [" +
               module("Bed", 1.5f, 1.5f) + ", " + module("Sofa", -1.5f, 1.5f) + "]}]}";

    // Saved once in the editor, so that leaving it asks nothing; "OK" is only there to press
    // when the alert shows.
    const std::string open =
        kPastWizard + "click \"Flat\"\nwait 1\nclick \"Save\"\nwait 0.5\nclick \"Furnish\"\n";
    Outcome r = App(open +
                    "wait 1\nshot alert.png\nclick \"OK\"\nwait 0.8\nshot marked.png\n"
                    "click \"Save\"\nwait 0.3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json saved = Furniture();
    const auto& objects = saved["floors"][0]["sceneObjects"];
    ASSERT_EQ(objects.size(), 2u) << "kept";
    EXPECT_EQ(objects[1]["prefabName"], "Sofa");
    EXPECT_NEAR(objects[1]["position"]["x"].get<double>(), -1.5, 1e-4) << "where it stood";

    // The same floor with the sofa in the room: no alert, no frame; the bricks are as red.
    std::ofstream(Data() / "Interior" / "Flat.json")
        << "{\"version\": \"v2\", \"floors\": [{\"floorUniqueId\": \"\", \"sceneObjects\": [" +
               module("Bed", 1.5f, 1.5f) + ", " + module("Sofa", 1.5f, 2.5f) + "]}]}";
    r = App(open + "wait 1.8\nshot inside.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto redPixels = [](const engine::Texture2D& shot) {
        int red = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width() * 7 / 10; ++x) {
                const engine::Color c = shot.GetPixel(x, y);
                red += c.r > 0.6f && c.g < 0.25f && c.b < 0.25f;
            }
        return red;
    };
    EXPECT_GT(redPixels(Load(Shot("marked.png"))), redPixels(Load(Shot("inside.png"))) + 200)
        << "the red frame around the sofa";
}
