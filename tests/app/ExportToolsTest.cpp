// Exported files checked by programs we did not write: the Khronos glTF validator, Blender and
// librsvg. A missing tool skips its test with the way to install it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "ExportTools.h"
#include "engine/platform/Resources.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace export_tools;

namespace {

const fs::path kHere = fs::path(__FILE__).parent_path();

class ExportTools : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vexlo_export_tools_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        plan_ = engine::Resources::root() + "/EmbeddedFloorMaps/Family House.json";
        ASSERT_TRUE(fs::exists(plan_)) << plan_;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Export(const std::string& file, std::vector<std::string> extra = {}) {
        const std::string out = (dir_ / file).string();
        std::vector<std::string> args = {"export", plan_, "-o", out};
        args.insert(args.end(), extra.begin(), extra.end());
        CliResult r = RunVexlo(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return out;
    }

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
        const std::string out = Export(file, std::string(file) == "ground.glb"
                                                 ? std::vector<std::string>{"--floor", "0"}
                                                 : std::vector<std::string>{});
        ToolRun r = RunCommand(
            "node " + Quote((kHere.parent_path() / "engine/export/validate_gltf.js").string()) +
            " " + Quote(modules.string()) + " " + Quote(out));
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("errors 0 "), std::string::npos) << r.out;
    }
}

TEST_F(ExportTools, BlenderImportsTheModelsAsStatsDescribeThem) {
    if (!OnPath("blender")) GTEST_SKIP() << "blender is missing" << kInstall;
    const json drawn = Stats()["drawn"];
    for (const char* file : {"house.glb", "house.obj"}) {
        SCOPED_TRACE(file);
        const std::string out = Export(file);
        ToolRun r = RunCommand("blender --background --factory-startup --python " +
                               Quote((kHere / "blender_import.py").string()) + " -- " + Quote(out));
        ASSERT_EQ(r.status, 0) << r.out;
        const size_t at = r.out.find("VEXLO_RESULT ");
        ASSERT_NE(at, std::string::npos) << r.out;
        const json got = json::parse(r.out.substr(at + 13, r.out.find('\n', at) - at - 13));
        EXPECT_EQ(got["meshes"], drawn["meshes"]);
        EXPECT_EQ(got["faces"], drawn["triangles"]);
        // Blender stands Z up: its (x, y, z) is our (x, z, y) once the file's mirror is undone.
        for (int axis = 0; axis < 3; ++axis) {
            const int ours = axis == 0 ? 0 : axis == 1 ? 2 : 1;
            EXPECT_NEAR(got["min"][axis].get<double>(), drawn["min"][ours].get<double>(), 2e-3)
                << "axis " << axis;
            EXPECT_NEAR(got["max"][axis].get<double>(), drawn["max"][ours].get<double>(), 2e-3)
                << "axis " << axis;
        }
    }
}
