/*
 * Places furniture on a floor, saves it and loads it again, and checks that pieces outside the
 * rooms are marked but kept. The fixture resets the engine and points storage at a temporary
 * folder, so after a reset in the middle of a test the JSON file alone carries the furniture over.
 * Open builds a floor with one room around the component under test, and File returns the saved
 * text to compare with what the component reports.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/InteriorFurniture.h"
#include "app/ModuleTemplates.h"
#include "data/InteriorJson.h"
#include "engine/core/Application.h"
#include "engine/platform/Storage.h"

using namespace Tovrin;
using namespace Corvane::Designer;
using engine::GameObject;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

// A floor of one 4 x 3 m room with its furniture component, in a data folder of its own.
class InteriorFurnitureTest : public ::testing::Test {
  protected:
    // The process id names the folder, so a later run could meet the leftovers of an aborted one;
    // they are removed first because a test expects Load to find no file.
    void SetUp() override {
        engine::Application::Reset();
        dir_ = fs::temp_directory_path() / ("vexlo_furniture_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        engine::Storage::SetOverride(dir_.string());
        RegisterModuleTemplates();
    }
    // The scene goes first, while storage still points at the temporary folder, so a file written
    // on the way out would land there and be removed with it.
    void TearDown() override {
        engine::Application::Reset();
        engine::Storage::ClearOverride();
        fs::remove_all(dir_);
    }
    // The room spans x 0 to 4 and z 0 to 3, so a piece at x 1, z 1.5 is inside and one at x 6 is
    // outside. Two floors opened with different ids share the project name and therefore one file.
    InteriorFurniture* Open(const std::string& floorId = "floor-1") {
        GameObject* floor = GameObject::Create("Floor");
        GameObject* modules = GameObject::Create("Modules", floor->transform());
        auto* f = floor->AddComponent<InteriorFurniture>([&](InteriorFurniture& c) {
            c.projectName = "Flat";
            c.floorUniqueId = floorId;
            c.modules = modules->transform();
            c.rooms = {{{0, 0}, {0, 3}, {4, 3}, {4, 0}}};
        });
        return f;
    }
    // A missing file gives an empty string, as the unopened stream has nothing to copy.
    std::string File() const {
        std::ifstream in(dir_ / "Interior" / "Flat.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool Marked(GameObject* module) {
        return module->transform()->Find(InteriorFurniture::kOutsideMarkName) != nullptr;
    }

    fs::path dir_;
};

}  // namespace

// Furniture saved on one floor comes back where and as it was, the other floor's level is
// kept, and only real changes count as unsaved.
TEST_F(InteriorFurnitureTest, SavedFurnitureComesBackWhereItWas) {
    InteriorFurniture* f = Open();
    EXPECT_FALSE(f->Load()) << "no interior file yet";
    EXPECT_FALSE(f->HasUnsavedChanges());
    // The height of 0.4 is dropped, and so is the tilt of the direction {0, 5, -10}: the bed must
    // stand upright and look along {0, 0, -1}.
    GameObject* bed = f->Add("Bed", {1.0f, 0.4f, 1.5f}, {0.0f, 5.0f, -10.0f});
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->transform()->position(), Vector3(1.0f, 0.0f, 1.5f)) << "on the floor";
    EXPECT_NEAR(glm::dot(bed->transform()->forward(), Vector3(0, 0, -1)), 1.0f, 1e-5f)
        << "facing the viewer";
    GameObject* chair = f->Add("Chair", {3.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f});
    chair->transform()->localScale = Vector3(1.0f, 1.2f, 1.0f);
    // A name without a template gives null and must leave nothing behind; two modules are expected
    // after loading, not three.
    EXPECT_EQ(f->Add("Piano", {}, {}), nullptr);
    EXPECT_TRUE(f->HasUnsavedChanges());
    ASSERT_TRUE(f->Save());
    EXPECT_FALSE(f->HasUnsavedChanges());
    EXPECT_NE(File().find("\"prefabName\": \"Bed\""), std::string::npos) << File();

    // The second floor's furniture joins the file without touching the first's.
    engine::Application::Reset();
    InteriorFurniture* upstairs = Open("floor-2");
    upstairs->Load();
    upstairs->Add("Sofa", {2.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(upstairs->Save());

    engine::Application::Reset();
    f = Open();
    ASSERT_TRUE(f->Load());
    EXPECT_FALSE(f->HasUnsavedChanges());
    // The order follows that of the Add calls, so 0 is the bed and 1 the chair. The last save was
    // made by floor-2, which makes these checks proof that it kept the level of floor-1.
    const auto modules = f->Modules();
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0]->name, "Bed(Clone)");
    EXPECT_NEAR(glm::distance(modules[0]->transform()->position(), Vector3(1, 0, 1.5f)), 0, 1e-5f);
    EXPECT_NEAR(glm::dot(modules[0]->transform()->forward(), Vector3(0, 0, -1)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(modules[1]->transform()->forward(), Vector3(1, 0, 0)), 1.0f, 1e-5f);
    EXPECT_EQ(modules[1]->transform()->localScale, Vector3(1.0f, 1.2f, 1.0f));
    auto project = DataModel::DeserializeInteriorJsonFile(File());
    ASSERT_TRUE(project);
    EXPECT_EQ(project->floorMapFile, "Flat");
    EXPECT_EQ(project->GetInteriorLevelByUniqueId("floor-2").sceneObjects->size(), 1u);

    // The chair is moved through its transform, with no call on the component, which has to notice
    // the difference by itself.
    modules[1]->transform()->SetPosition({3.5f, 0.0f, 2.0f});
    EXPECT_TRUE(f->HasUnsavedChanges()) << "a moved module";
}

// A module outside every room (its room was deleted in the editor) is kept and framed in red
// until it stands in a room again.
TEST_F(InteriorFurnitureTest, FurnitureOutsideTheRoomsIsKeptAndMarked) {
    InteriorFurniture* f = Open();
    GameObject* inside = f->Add("Table", {2.0f, 0.0f, 1.5f}, {0, 0, 1});
    GameObject* outside = f->Add("Bed", {6.0f, 0.0f, 1.5f}, {0, 0, 1});
    EXPECT_EQ(f->UpdateMarks(), 1);
    EXPECT_FALSE(Marked(inside));
    EXPECT_TRUE(Marked(outside));
    ASSERT_TRUE(f->Save());
    EXPECT_EQ(File().find(InteriorFurniture::kOutsideMarkName), std::string::npos)
        << "the mark is no furniture";

    outside->transform()->SetPosition({1.0f, 0.0f, 1.0f});
    // UpdateMarks is not called here: one frame must be enough for the component to drop the mark.
    engine::Application::Step(1.0f / 60.0f);
    EXPECT_FALSE(Marked(outside)) << "moved into the room";

    f->rooms.clear();  // every room deleted
    // The return value counts the modules outside: one before, and now both, since no room is left
    // to hold them.
    EXPECT_EQ(f->UpdateMarks(), 2);
    EXPECT_EQ(f->Modules().size(), 2u) << "kept, not removed";
}
