#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ExportTools.h"
#include "e2e/WindowRun.h"
#include "engine/export/GlbReader.h"

namespace fs = std::filesystem;

namespace {

using e2e::Outcome;
using namespace export_tools;

const fs::path kTests = fs::path(__FILE__).parent_path().parent_path();

// A room drawn with its name kept, and "Done".
std::string DrawRoom(const char* button, const std::vector<std::pair<int, int>>& corners) {
    std::string s = std::string("click \"") + button + "\"\nwait 0.3\nkey enter\nwait 0.2\n";
    for (auto [x, z] : corners)
        s += "tap-world " + std::to_string(x) + " " + std::to_string(z) + "\nwait 0.2\n";
    return s + "click \"Done\"\nwait 0.3\n";
}

class ExportE2ETest : public e2e::WindowRun {
  protected:
    fs::path Exports() const { return dir / "data" / "Exports"; }

    Outcome App(const std::string& script) const {
        return Vexlo(Xvfb("1280x800x24"), "--replay '" + Write("script.txt", script).string() +
                                              "' --screenshot-dir '" + (dir / "shots").string() +
                                              "' --data-dir '" + (dir / "data").string() + "'");
    }
    static Glb Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Glb::Parse({std::istreambuf_iterator<char>(in), {}});
    }
    // The Khronos validator's verdict, when it is installed (scripts/setup-export).
    static void ExpectValid(const fs::path& file) {
        const fs::path modules = ToolsDir() / "node_modules";
        if (!OnPath("node") || !fs::exists(modules / "gltf-validator")) return;
        ToolRun r =
            RunCommand("node " + Quote((kTests / "engine/export/validate_gltf.js").string()) + " " +
                       Quote(modules.string()) + " " + Quote(file.string()));
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("errors 0 "), std::string::npos) << r.out;
    }
};

}  // namespace

// "Export" in the floors panel writes the shown floor, and in the building preview the whole
// building, into the Exports folder, named after the plan's items, and offers to share it.
TEST_F(ExportE2ETest, TheExportButtonWritesTheFloorOrThePreviewedBuildingAsGlb) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r =
        App("frames 3\nclick \"New project\"\nwait 0.3\ntype \"Test\"\nkey enter\nwait 0.5\n" +
            DrawRoom("Room", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}) +
            "click \"Floors\"\nwait 0.6\nclick \"Export\"\nwait 0.6\nshot floor.png\n"
            "click \"Close\"\nwait 0.6\nclick \"Preview\"\nwait 1\nclick \"Floors\"\nwait 0.6\n"
            "click \"Export\"\nwait 0.6\nshot building.png\nclick \"Close\"\nwait 0.6\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;

    const fs::path floor = Exports() / "Floor_Test.glb";
    const fs::path building = Exports() / "Building_Test.glb";
    for (const fs::path& file : {floor, building}) {
        SCOPED_TRACE(file.filename().string());
        ASSERT_TRUE(fs::exists(file));
        const Glb g = Read(file);
        ASSERT_TRUE(g.ok) << g.error;
        EXPECT_GE(g.Node("Room 1"), 0) << "named after the room";
        EXPECT_GE(g.Node("Room 1 Floor"), 0);
        ExpectValid(file);
    }
    // The preview holds the roof the floor's own view leaves off.
    EXPECT_LT(Read(floor).Node("Roof"), 0);
    EXPECT_GE(Read(building).Node("Roof"), 0);

    // The offer to share: the alert's "Share" button, in the accent blue on the light card.
    engine::Texture2D shot = Load(dir / "shots" / "floor.png");
    int accent = 0;
    for (int y = 0; y < 800; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            const engine::Color c = shot.GetPixel(x, y);
            accent += c.b > 0.75f && c.r < 0.25f && c.g > 0.35f && c.g < 0.5f;
        }
    EXPECT_GT(accent, 500) << "the Share button";
}

// In the interior scene "Export" writes the floor with its furniture, each module a node named
// after it.
TEST_F(ExportE2ETest, AFurnishedFloorIsExportedWithItsModulesNamedAfterThem) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Outcome r =
        App("frames 3\nclick \"New project\"\nwait 0.3\ntype \"Flat\"\nkey enter\nwait 0.5\n" +
            DrawRoom("Room", {{0, 0}, {3, 0}, {3, 3}, {0, 3}}) +
            "click \"Save\"\nwait 0.5\nclick \"Furnish\"\nwait 1\nclick \"Bed\"\nwait 0.5\n"
            "click \"Export\"\nwait 0.6\nclick \"Close\"\nwait 0.6\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path file = Exports() / "Interior_Flat.glb";
    ASSERT_TRUE(fs::exists(file));
    const Glb g = Read(file);
    ASSERT_TRUE(g.ok) << g.error;
    EXPECT_GE(g.Node("Bed"), 0);
    EXPECT_GE(g.Node("Room 1"), 0);
    ExpectValid(file);
}
