#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ProjectsTestScene.h"
#include "data/FloorMapJson.h"
#include "data/InteriorJson.h"
#include "engine/ui/RawImage.h"

using namespace projectstest;
using Events = Corvane::Events::GameEditorEvents;

namespace {

// Two floors with the given ids, one room each.
std::string TwoFloors(const std::string& a, const std::string& b) {
    using namespace plan_texts;
    auto floor = [](const std::string& id, const std::string& room) {
        return "{\"uniqueId\": \"" + id + "\", \"spaces\": [" + Rect(room, -2, -2, 2, 1) + "]}";
    };
    return Plan({floor(a, "Hall"), floor(b, "Bedroom")});
}

std::vector<std::string> FloorIdsOf(const std::string& text) {
    std::vector<std::string> ids;
    const auto plan = Corvane::Designer::DataModel::DeserializeFloorMapJsonFile(text);
    for (const auto& f : *plan.floors) ids.push_back(f.uniqueId.value_or(""));
    return ids;
}

class UISavingItemTest : public ProjectsScene {
  protected:
    void SetUp() override {
        ProjectsScene::SetUp();
        changes = Events::OnFileChanged.Add([this](const std::string& name, Events::FileType type) {
            changed.push_back(name + ":" + std::to_string(static_cast<int>(type)));
        });
    }
    // Every picture of the project under its own name, each a shade of its own.
    void WritePictures(const std::string& project) {
        WritePicture("Floormap_" + project + "_persp", 0.2f);
        WritePicture("Share_" + project + "_persp", 0.4f);
        WritePicture("Building_" + project + "_persp", 0.6f);
    }
    std::set<std::string> Pictures() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(Thumbs())) out.insert(e.path().stem().string());
        return out;
    }
    std::set<std::string> ProjectNames() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(Projects()))
            out.insert(e.path().stem().string());
        return out;
    }

    engine::EventToken changes{};
    std::vector<std::string> changed;
};

}  // namespace

TEST_F(UISavingItemTest, TheRowShowsTheProjectsNameWithoutFolderAndExtension) {
    MakeBrowser();
    const struct {
        const char* path;
        const char* name;
    } rows[] = {
        {"FloorMaps/My House.json", "My House"},
        {"Plan.json", "Plan"},
        {"Old.asset.json", "Old"},
        {"Plain", "Plain"},
    };
    Write(Project("Seed"), RoomPlan());
    browser->GetFileList("", Events::FileType::FloorMapFile);
    UISavingItem* row = Row("Seed");
    ASSERT_NE(row, nullptr);
    for (const auto& r : rows) {
        row->SetFilePath(r.path);
        EXPECT_EQ(row->fileName, r.name);
        EXPECT_EQ(row->nameText->text, r.name);
        EXPECT_EQ(row->levelPath, r.path);
    }
}

// A rename moves the file, its furniture and every picture named after the project (stale
// pictures and furniture of a gone project of the new name are replaced); the open project keeps
// its file under the new name.
TEST_F(UISavingItemTest, RenamingTakesThePicturesAlong) {
    Write(Project("Plan"), RoomPlan());
    fs::create_directories(dir / "Interior");
    Write(dir / "Interior" / "Plan.json", "{\"title\": \"Plan\"}");
    Write(dir / "Interior" / "New.json", "{\"title\": \"gone\"}");
    WritePictures("Plan");
    WritePicture("Building_New_persp", 0.9f);
    MakeBrowser();
    ASSERT_TRUE(browser->LoadInternal("Plan", true));
    UISavingItem* row = Row("Plan");
    row->OnClickEdit();
    EXPECT_TRUE(row->nameInput->gameObject()->activeSelf());
    EXPECT_EQ(row->nameInput->text(), "Plan");
    row->nameInput->SetText("New");
    row->OnClickValidate();
    EXPECT_EQ(ProjectNames(), std::set<std::string>{"New"});
    EXPECT_FALSE(fs::exists(dir / "Interior" / "Plan.json"));
    EXPECT_EQ(Read(dir / "Interior" / "New.json"), "{\"title\": \"Plan\"}") << "its furniture";
    EXPECT_EQ(Pictures(), (std::set<std::string>{"Floormap_New_persp", "Share_New_persp",
                                                 "Building_New_persp"}));
    engine::Texture2D building;
    building.LoadImage(Read(Picture("Building_New_persp")));
    EXPECT_NEAR(building.GetPixel(0, 0).r, 0.6f, 0.01f) << "the project's own picture";
    EXPECT_EQ(changed, std::vector<std::string>{"New:3"});
    EXPECT_NE(Row("New"), nullptr) << "the list shows the new name";
    EXPECT_EQ(browser->CurrentFileName(), "New");
    EXPECT_EQ(browser->SavedFileName(), "New");

    // Confirming the name unchanged only closes the field.
    row = Row("New");
    row->OnClickEdit();
    row->OnClickValidate();
    EXPECT_FALSE(row->nameInput->gameObject()->activeSelf());
    EXPECT_EQ(changed.size(), 1u);
}

// A rename onto a project that exists would replace it: refused with the error alert, and both
// projects and their pictures stay as they were. So are empty and unsafe names.
TEST_F(UISavingItemTest, RenamingOntoAnotherProjectOrAnUnsafeNameIsRefused) {
    Write(Project("Plan"), RoomPlan("Hall"));
    Write(Project("Other"), RoomPlan("Kitchen"));
    WritePictures("Plan");
    WritePictures("Other");
    MakeBrowser();
    const std::string plan = Read(Project("Plan")), other = Read(Project("Other"));
    const auto pictures = Pictures();
    for (const char* name : {"Other", "", "../Other", "a/b"}) {
        SCOPED_TRACE(name);
        Row("Plan")->RenameProject(name);
        EXPECT_NE(Alert("error"), nullptr);
        EXPECT_EQ(Read(Project("Plan")), plan);
        EXPECT_EQ(Read(Project("Other")), other);
        EXPECT_EQ(ProjectNames(), (std::set<std::string>{"Plan", "Other"}));
        EXPECT_EQ(Pictures(), pictures);
        AlertPopup::ClosePopup("error");
        Step(40);
    }
    Row("Plan")->RenameProject("Other");
    EXPECT_NE(Shown("error").find("File exists"), std::string::npos) << Shown("error");
    EXPECT_TRUE(changed.empty());
}

// Duplicating Plan twice gives Plan1 and Plan2, each with its own pictures and floors of its own
// (new ids, copied floor pictures), so that one copy never changes another's.
TEST_F(UISavingItemTest, DuplicatesGetPicturesAndFloorsOfTheirOwn) {
    const std::string a = "11111111-1111-4111-8111-111111111111",
                      b = "22222222-2222-4222-8222-222222222222";
    Write(Project("Plan"), TwoFloors(a, b));
    WritePictures("Plan");
    WritePicture("Floormap_" + a + "_persp", 0.3f);
    MakeBrowser();
    UISavingItem* row = Row("Plan");
    row->DuplicateProject();
    EXPECT_EQ(row->newFileName, "Plan1");
    Row("Plan")->DuplicateProject();
    EXPECT_EQ(ProjectNames(), (std::set<std::string>{"Plan", "Plan1", "Plan2"}));
    EXPECT_EQ(changed, (std::vector<std::string>{"Plan1:3", "Plan2:3"}));
    std::set<std::string> floorIds{a, b};
    for (const char* copy : {"Plan1", "Plan2"}) {
        SCOPED_TRACE(copy);
        for (const char* kind : {"Floormap_", "Share_", "Building_"})
            EXPECT_TRUE(fs::exists(Picture(kind + std::string(copy) + "_persp"))) << kind;
        const auto ids = FloorIdsOf(Read(Project(copy)));
        ASSERT_EQ(ids.size(), 2u);
        for (const auto& id : ids) EXPECT_TRUE(floorIds.insert(id).second) << "shared id " << id;
        EXPECT_TRUE(fs::exists(Picture("Floormap_" + ids[0] + "_persp")));
        EXPECT_FALSE(fs::exists(Picture("Floormap_" + ids[1] + "_persp")))
            << "a floor without a picture gets none";
        EXPECT_NE(Read(Project(copy)).find("\"Bedroom\""), std::string::npos);
    }
    EXPECT_EQ(FloorIdsOf(Read(Project("Plan"))), (std::vector<std::string>{a, b}));

    // With a suffix, the picture names keep the form the list reads.
    Row("Plan")->DuplicateProject(" copy");
    EXPECT_TRUE(fs::exists(Project("Plan copy")));
    EXPECT_TRUE(fs::exists(Picture("Floormap_Plan copy_persp")));
    EXPECT_TRUE(fs::exists(Picture("Share_Plan copy_persp")));
}

// A duplicate has the furniture of each floor on its own copy of that floor: the copy's levels
// carry the copy's new floor ids. Furniture left by a gone project of the copy's name is not
// the copy's, with furniture to copy or without.
TEST_F(UISavingItemTest, DuplicatesHaveTheSameFurnitureOnTheSameFloors) {
    namespace Data = Corvane::Designer::DataModel;
    const std::string a = "66666666-6666-4666-8666-666666666666",
                      b = "77777777-7777-4777-8777-777777777777";
    Write(Project("Plan"), TwoFloors(a, b));
    Write(Project("Bare"), RoomPlan());
    auto level = [](const std::string& id, const char* prefab, float x) {
        return "{\"floorUniqueId\": \"" + id + "\", \"sceneObjects\": [{\"prefabName\": \"" +
               prefab + "\", \"position\": {\"x\": " + std::to_string(x) +
               ", \"y\": 0, \"z\": 1}, \"rotation\": {\"x\": 0, \"y\": 90, \"z\": 0}}]}";
    };
    fs::create_directories(dir / "Interior");
    Write(dir / "Interior" / "Plan.json",
          "{\"version\": \"v2\", \"title\": \"Plan\", \"floorMapFile\": \"Plan\", \"floors\": [" +
              level(b, "Sofa", 2) + ", " + level(a, "Bed", 1) + "]}");
    const std::string furniture = Read(dir / "Interior" / "Plan.json");
    Write(dir / "Interior" / "Plan1.json", "{\"title\": \"gone\"}");
    Write(dir / "Interior" / "Bare1.json", "{\"title\": \"gone\"}");
    MakeBrowser();
    Row("Plan")->DuplicateProject();
    Row("Bare")->DuplicateProject();

    const auto ids = FloorIdsOf(Read(Project("Plan1")));
    ASSERT_EQ(ids.size(), 2u);
    const auto copy = Data::DeserializeInteriorJsonFile(Read(dir / "Interior" / "Plan1.json"));
    ASSERT_TRUE(copy && copy->floors);
    EXPECT_EQ(copy->title, "Plan1");
    EXPECT_EQ(copy->floorMapFile, "Plan1");
    ASSERT_EQ(copy->floors->size(), 2u);
    EXPECT_EQ(copy->GetInteriorLevelByUniqueId(ids[1]).sceneObjects->at(0).prefabName, "Sofa");
    const Data::SceneObject bed = copy->GetInteriorLevelByUniqueId(ids[0]).sceneObjects->at(0);
    EXPECT_EQ(bed.prefabName, "Bed");
    EXPECT_EQ(bed.position, engine::Vector3(1, 0, 1));
    EXPECT_EQ(bed.rotation, engine::Vector3(0, 90, 0));
    EXPECT_EQ(Read(dir / "Interior" / "Plan.json"), furniture) << "the original's stays";
    EXPECT_FALSE(fs::exists(dir / "Interior" / "Bare1.json"));
}

// Deleting asks first; then the file goes with its furniture, its pictures and the pictures of
// floors no other project uses. A file already gone counts as deleted.
TEST_F(UISavingItemTest, DeletingAsksFirstAndTakesThePicturesAlong) {
    const std::string own = "33333333-3333-4333-8333-333333333333",
                      shared = "44444444-4444-4444-8444-444444444444";
    Write(Project("Plan"), TwoFloors(own, shared));
    // A copy made by hand that still shares a floor id.
    Write(Project("Copy"), TwoFloors("55555555-5555-4555-8555-555555555555", shared));
    WritePictures("Plan");
    WritePicture("Floormap_" + own + "_persp");
    WritePicture("Floormap_" + shared + "_persp");
    fs::create_directories(dir / "Interior");
    Write(dir / "Interior" / "Plan.json", "{}");
    Write(dir / "Interior" / "Copy.json", "{}");
    MakeBrowser();
    Row("Plan")->OnClickDelete();
    EXPECT_EQ(Shown("confirm"), "Confirm?: Do you really want to delete this configuration?");
    EXPECT_TRUE(fs::exists(Project("Plan")));
    // The list may be rebuilt while the question is open.
    browser->GetFileList("", Events::FileType::FloorMapFile);
    Alert("confirm")->OnClickOk();
    EXPECT_EQ(ProjectNames(), std::set<std::string>{"Copy"});
    EXPECT_FALSE(fs::exists(dir / "Interior" / "Plan.json")) << "its furniture goes with it";
    EXPECT_TRUE(fs::exists(dir / "Interior" / "Copy.json"));
    EXPECT_EQ(Pictures(), std::set<std::string>{"Floormap_" + shared + "_persp"});
    EXPECT_EQ(changed, std::vector<std::string>{"Plan:0"});
    EXPECT_EQ(Row("Plan"), nullptr);

    Write(Project("Gone"), RoomPlan());
    browser->GetFileList("", Events::FileType::FloorMapFile);
    UISavingItem* gone = Row("Gone");
    fs::remove(Project("Gone"));
    gone->DirectDelete();
    EXPECT_EQ(Alert("error"), nullptr);
    EXPECT_EQ(changed.back(), "Gone:0");
    EXPECT_EQ(Row("Gone"), nullptr);
}

// A project without a picture keeps its file and shows the placeholder; a picture written after
// its row was made (the first save lists the project before its pictures are taken) shows a frame
// later.
TEST_F(UISavingItemTest, ARowWithoutAPictureKeepsItsProject) {
    Write(Project("Bare"), RoomPlan());
    Write(Project("Fresh"), RoomPlan());
    Write(Project("Shown"), RoomPlan());
    WritePicture("Floormap_Shown_persp", 0.3f);
    WritePicture("Building_Shown_persp", 0.7f);
    MakeBrowser();
    EXPECT_EQ(Row("Bare")->image2->texture, UISavingItem::PlaceholderPicture());
    EXPECT_NEAR(Row("Shown")->image2->texture->GetPixel(0, 0).r, 0.7f, 0.01f)
        << "the building picture first";
    browser->GetFileList("", Events::FileType::FloorMapFile);
    WritePicture("Floormap_Fresh_persp", 0.5f);
    Step(3);
    EXPECT_TRUE(fs::exists(Project("Bare")));
    EXPECT_EQ(Row("Bare")->image2->texture, UISavingItem::PlaceholderPicture());
    ASSERT_NE(Row("Fresh")->image2->texture, UISavingItem::PlaceholderPicture());
    EXPECT_NEAR(Row("Fresh")->image2->texture->GetPixel(0, 0).r, 0.5f, 0.01f);
}

// Sharing hands over the large share image, not the list picture.
TEST_F(UISavingItemTest, SharingHandsOverTheShareImage) {
    Write(Project("Plan"), RoomPlan());
    WritePictures("Plan");
    MakeBrowser();
    const fs::path bin = dir / "bin", args = dir / "opener_args";
    Write(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args.string() + "'\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", bin.c_str(), 1);
    Row("Plan")->ShareThisFile();
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(Read(args), fs::canonical(Picture("Share_Plan_persp")).string() + "\n");
}
