#include <gtest/gtest.h>

#include "app/FloorsTemplates.h"
#include "building/FloorController.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapReader.h"
#include "support/PlanTexts.h"
#include "ui/menus/UIFloorsMenu.h"
#include "ui/projects/ProjectsTestScene.h"

namespace projectstest {
namespace {

using Corvane::Designer::FloorMapReader;
using States = Corvane::Designer::AppController::States;

// The preview saves through the project browser and builds the file it wrote.
class FloorsPreviewSaveTest : public ProjectsScene {
  protected:
    void SetUp() override {
        ProjectsScene::SetUp();
        MakeBrowser();
        reader = Tovrin::CreateFinalBuilding();
        floorsMenu->finalBuilding = reader;
        Step();
    }
    FloorMapReader* reader = nullptr;
};

TEST_F(FloorsPreviewSaveTest, ThePreviewBuildsThePlanJustSavedUnderItsName) {
    const std::string room = plan_texts::Floor(plan_texts::Rect("Room", 0, 0, 4, 3));
    OpenProject("Test", plan_texts::Plan({room}, plan_texts::Settings(2.8f, 0)));
    // An upper floor drawn since the last save reaches the file and the preview.
    floorsMenu->OnClickCreateNew();
    Step();
    serializer->currentFloorMapFile.floors->back().spaces =
        (*serializer->currentFloorMapFile.floors)[0].spaces;

    floorsMenu->TogglePreview();
    EXPECT_EQ(app->State(), States::PreviewBuilding);
    EXPECT_EQ(Corvane::Designer::DataModel::DeserializeFloorMapJsonFile(Read(Project("Test")))
                  .floors->size(),
              2u);
    ASSERT_EQ(reader->floorsList.size(), 2u);
    EXPECT_FLOAT_EQ(reader->floorsList[1]->transform()->position().y, 2.8f);

    floorsMenu->TogglePreview();
    EXPECT_EQ(app->State(), States::Idle);
}

// A project that has no name yet cannot be saved silently, so the preview does not start.
TEST_F(FloorsPreviewSaveTest, AProjectWithoutANameStartsNoPreview) {
    serializer->DeserializeToScene(serializer->SerializeEmpty(""));
    TypeName("");
    floorsMenu->TogglePreview();
    EXPECT_EQ(app->State(), States::Idle);
    EXPECT_TRUE(reader->floorsList.empty());
}

}  // namespace
}  // namespace projectstest
