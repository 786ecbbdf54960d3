// Exported files checked by programs we did not write: the Khronos glTF validator, Blender and
// librsvg. A missing tool skips its test with the way to install it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "ExportTools.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"
#include "support/PlanTexts.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace export_tools;

namespace {

// Taken from the path the compiler saw, so the source tree must still be there when the tests run:
// the helper scripts are found from here.
const fs::path kHere = fs::path(__FILE__).parent_path();

// Exports a plan into a folder of its own and returns paths or figures for the outside tools to be
// compared with. plan_ starts as the bundled Family House; a test may point it at another plan,
// but must do so before it calls Export or Stats.
class ExportTools : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs at the same time apart; remove_all clears what an earlier
        // process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("vexlo_export_tools_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        plan_ = engine::Resources::root() + "/EmbeddedFloorMaps/Family House.json";
        ASSERT_TRUE(fs::exists(plan_)) << plan_;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A function that returns a value cannot use ASSERT, so a failed export is recorded and the
    // path is returned all the same.
    std::string Export(const std::string& file, std::vector<std::string> extra = {}) {
        const std::string out = (dir_ / file).string();
        std::vector<std::string> args = {"export", plan_, "-o", out};
        args.insert(args.end(), extra.begin(), extra.end());
        CliResult r = RunVexlo(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return out;
    }

    // A failed status does not stop the parse; output that is not JSON makes it throw, which gtest
    // reports as a failure of the test.
    json Stats() {
        CliResult r = RunVexlo({"stats", plan_});
        EXPECT_EQ(r.status, 0) << r.err;
        return json::parse(r.out);
    }

    fs::path dir_;
    std::string plan_;
};

const char* kInstall = "; run scripts/setup-export to install it";

}  // namespace

TEST_F(ExportTools, TheKhronosValidatorFindsNoErrors) {
    const fs::path modules = ToolsDir() / "node_modules";
    if (!OnPath("node") || !fs::exists(modules / "gltf-validator"))
        GTEST_SKIP() << "node or the npm package gltf-validator (in " << modules << ") is missing"
                     << kInstall;
    for (const char* file : {"house.glb", "house.gltf", "ground.glb"}) {
        SCOPED_TRACE(file);
        // The file name selects the arguments: ground.glb alone is exported with one floor, the
        // other two hold the whole house.
        const std::string out = Export(file, std::string(file) == "ground.glb"
                                                 ? std::vector<std::string>{"--floor", "0"}
                                                 : std::vector<std::string>{});
        // kHere is tests/app, so its parent leads to tests/engine/export, where the script lies.
        ToolRun r = RunCommand(
            "node " + Quote((kHere.parent_path() / "engine/export/validate_gltf.js").string()) +
            " " + Quote(modules.string()) + " " + Quote(out));
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("errors 0 "), std::string::npos) << r.out;
    }
}

TEST_F(ExportTools, BlenderImportsTheModelsAsStatsDescribeThem) {
    if (!OnPath("blender")) GTEST_SKIP() << "blender is missing" << kInstall;
    // Taken once, since both formats have to match the same figures.
    const json drawn = Stats()["drawn"];
    for (const char* file : {"house.glb", "house.obj"}) {
        SCOPED_TRACE(file);
        const std::string out = Export(file);
        ToolRun r = RunCommand("blender --background --factory-startup --python " +
                               Quote((kHere / "blender_import.py").string()) + " -- " + Quote(out));
        ASSERT_EQ(r.status, 0) << r.out;
        // The result is picked out of the other output by its marker: 13 is the length of
        // "VEXLO_RESULT ", and the JSON runs from there to the end of that line.
        const size_t at = r.out.find("VEXLO_RESULT ");
        ASSERT_NE(at, std::string::npos) << r.out;
        const json got = json::parse(r.out.substr(at + 13, r.out.find('\n', at) - at - 13));
        EXPECT_EQ(got["meshes"], drawn["meshes"]);
        EXPECT_EQ(got["faces"], drawn["triangles"]);
        // Blender stands Z up: its (x, y, z) is our (x, z, y) once the file's mirror is undone.
        for (int axis = 0; axis < 3; ++axis) {
            // Blender's axes 0, 1, 2 are compared with our 0, 2, 1, so its height (axis 2) meets
            // our y (axis 1).
            const int ours = axis == 0 ? 0 : axis == 1 ? 2 : 1;
            EXPECT_NEAR(got["min"][axis].get<double>(), drawn["min"][ours].get<double>(), 2e-3)
                << "axis " << axis;
            EXPECT_NEAR(got["max"][axis].get<double>(), drawn["max"][ours].get<double>(), 2e-3)
                << "axis " << axis;
        }
    }
}

TEST_F(ExportTools, LibrsvgDrawsThePlanWithDarkWallsAndText) {
    if (!OnPath("rsvg-convert"))
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is missing" << kInstall;
    using namespace plan_texts;
    const std::string window = "{\"type\": \"Window\", \"width\": 0.9, \"normalizedPositions\": [" +
                               Point(2, 0) + "], \"directions\": [{\"x\": 1, \"y\": 0, \"z\": 0}]}";
    plan_ = (dir_ / "living.json").string();
    // The stream is a temporary and closes at the end of this statement, so the plan is complete
    // on disk before Export reads it.
    std::ofstream(plan_) << Plan({Floor(Rect("Living", 0, 0, 4, 3) + "," + window)},
                                 Settings(2.5f, 1, 0.1f, 0.05f));
    const std::string svg = Export("living.svg");
    const std::string png = (dir_ / "living.png").string();
    // The drawing is 10.6 m wide with its margins, 100 units a metre: 2 units a pixel.
    ToolRun r = RunCommand("rsvg-convert -w 530 -o " + Quote(png) + " " + Quote(svg));
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    engine::Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(bytes));
    // The width is 4 m of room, 0.2 m of walls and 6.4 m of margins: 10.6 m at 50 pixels a metre
    // is 530. The height of 550 pixels is 11 m, where room, walls and margins make 9.6 m; the
    // other 1.4 m lie below the plan.
    ASSERT_EQ(picture.width(), 530);
    ASSERT_EQ(picture.height(), 550);
    // Plan metres to pixels from the top left: the outer walls end 0.1 m outside the room and
    // the drawing leaves 3.2 m around them.
    auto at = [&](float x, float z) {
        // py counts down from the top while GetPixel counts rows up from the bottom, hence the
        // flip. The point (-0.03, -0.03) gives px 163 and py 316, which is row 550 - 1 - 316 =
        // 233.
        const int px = static_cast<int>((x + 3.3f) * 50), py = static_cast<int>((6.3f - z) * 50);
        return picture.GetPixel(px, picture.height() - 1 - py);
    };
    // The largest channel has to be low, so a strong single colour does not count as dark.
    auto dark = [](const engine::Color& c) { return std::max({c.r, c.g, c.b}) < 0.35f; };
    auto darkIn = [&](float x0, float z0, float x1, float z1) {
        // A step of 0.02 m is one pixel at 50 pixels a metre, so n is roughly the number of dark
        // pixels in the box.
        int n = 0;
        for (float x = x0; x <= x1; x += 0.02f)
            for (float z = z0; z <= z1; z += 0.02f) n += dark(at(x, z));
        return n;
    };
    EXPECT_EQ(at(-3.2f, 6.0f), engine::Color::white()) << "background";
    // The outer wall fills the 0.1 m outside the room, so -0.03 lies within it. The gap is tested
    // at x 2.3, which is 0.3 m from the window's position and inside its half width of 0.45 m.
    EXPECT_TRUE(dark(at(1.0f, -0.03f))) << "the front wall is filled";
    EXPECT_TRUE(dark(at(-0.03f, 1.0f))) << "the left wall is filled";
    EXPECT_FALSE(dark(at(2.3f, -0.03f))) << "the window is a gap in the wall";
    EXPECT_EQ(at(0.5f, 2.5f), engine::Color::white()) << "the floor is white";
    // The name and the area are sought around the room's middle (2, 1.5), one above the other, and
    // the length below the front wall. The counts are lower bounds, so they do not depend on the
    // exact shape of the letters.
    EXPECT_GT(darkIn(1.2f, 1.45f, 2.8f, 1.85f), 30) << "the room's name";
    EXPECT_GT(darkIn(1.2f, 1.05f, 2.8f, 1.35f), 20) << "its area";
    EXPECT_GT(darkIn(1.3f, -1.45f, 2.7f, -1.05f), 20) << "the length of the front wall";
}
