/*
 * Exports small object trees through FBXExporter and checks which files appear on disk. Storage is
 * redirected to a temporary folder for each test, and the written file is parsed again to see that
 * the nodes are in it.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/FBXExporter.h"
#include "core/RCSettings.h"
#include "engine/export/ExportFixture.h"
#include "engine/export/GlbReader.h"
#include "engine/platform/Storage.h"

using Corvane::Designer::FBXExporter;
using Corvane::Designer::RCSettings;
namespace fs = std::filesystem;

namespace {

// Adds a private storage folder to the export scene; the base SetUp runs first and the base
// TearDown last.
class FBXExporterTest : public ExportFixture {
  protected:
    void SetUp() override {
        ExportFixture::SetUp();
        // The process id keeps test runs that share the temporary folder apart. Leftovers under
        // the same id are removed before use.
        root_ = fs::temp_directory_path() / ("vexlo_fbxexporter_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        engine::Storage::SetOverride((root_ / "data").string());
    }
    void TearDown() override {
        // The override is dropped before the folder it points to is deleted.
        engine::Storage::ClearOverride();
        fs::remove_all(root_);
        ExportFixture::TearDown();
    }

    // Every file under the storage root, relative to it.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        // The walk starts at root_, one level above the storage folder, so a file written just
        // outside storage is listed too, with a path beginning with "..".
        for (const auto& e : fs::recursive_directory_iterator(root_))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root_ / "data"));
        return out;
    }

    fs::path root_;
};

}  // namespace

TEST_F(FBXExporterTest, WritesTheTreeAsAModelIntoTheExportsFolder) {
    engine::GameObject* building = engine::GameObject::Create("FinalBuilding");
    Drawn("Roof", building->transform(), Triangle());
    FBXExporter::ExportScene("Building_Home", building);
    // Comparing the whole list also shows that no second file was written.
    EXPECT_EQ(Files(), std::vector<std::string>{std::string(RCSettings::EXT_EXPORT_FOLDER) +
                                                "/Building_Home.glb"});
    std::ifstream in(root_ / "data" / "Exports" / "Building_Home.glb", std::ios::binary);
    Glb g = Glb::Parse({std::istreambuf_iterator<char>(in), {}});
    ASSERT_TRUE(g.ok) << g.error;
    EXPECT_GE(g.Node("FinalBuilding"), 0);
    EXPECT_GE(g.Node("Roof"), 0);
}

// A null root, a tree with nothing drawn and a name with a path in it each leave the disk
// untouched. The last call uses a drawable object, so the name alone is the reason for refusal.
TEST_F(FBXExporterTest, NothingToShowOrARefusedNameWritesNoFile) {
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    engine::GameObject* drawn = Drawn("Floor", nullptr, Triangle());
    FBXExporter::ExportScene("Floor_Home", nullptr);
    FBXExporter::ExportScene("Floor_Home", empty);
    // A project name never picks the folder a file goes to.
    FBXExporter::ExportScene("../Floor_Home", drawn);
    EXPECT_TRUE(Files().empty());
}
