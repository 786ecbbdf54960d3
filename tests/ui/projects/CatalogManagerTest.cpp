/*
 * Drives the sample catalogue together with the project browser: a sample whose name is free opens
 * at once, while a taken name goes through the rename panel first. Tests enter through
 * DisplayPenalWithThisName and, once the panel is up, go on with CheckAndLoadThisJson or
 * cancleButtonClicked. Results are read from the browser's current file name, the editor's entries
 * and the view offsets the fixture records. The static loading flag is shared between tests, so it
 * is cleared after each one.
 */
#include <gtest/gtest.h>

#include "app/CatalogTemplates.h"
#include "engine/camera/CameraControllerRequests.h"
#include "ui/menus/UIBaseItem.h"
#include "ui/projects/CatalogManager.h"
#include "ui/projects/ProjectsTestScene.h"

namespace projectstest {
namespace {

constexpr const char* kSample = "EmbeddedFloorMaps/Studio Flat";

class CatalogManagerTest : public ProjectsScene {
  protected:
    void SetUp() override {
        ProjectsScene::SetUp();
        MakeBrowser();
        catalog = engine::Instantiate(Tovrin::CatalogTemplate(), browser->transform()->root())
                      ->GetComponent<CatalogManager>();
        engine::CameraControllerRequests::OnSetViewOffset.Add(
            [this](engine::Vector3 v) { offsets.push_back(v); }, catalog);
        Step();
    }
    void TearDown() override {
        // The flag is static and outlives the scene. A test that ends while a sample is still
        // opening would otherwise make the next test's first tap be ignored.
        CatalogManager::loading = false;
        ProjectsScene::TearDown();
    }
    bool PanelShown() const { return catalog->catalogRenamePenal->activeSelf(); }
    size_t Entries() const { return floorMapMenu->Entries().size(); }

    CatalogManager* catalog = nullptr;
    std::vector<engine::Vector3> offsets;
};

TEST_F(CatalogManagerTest, ASampleWhoseNameIsFreeOpensAtOnceAndASecondTapMeanwhileIsIgnored) {
    catalog->DisplayPenalWithThisName("Studio Flat", kSample, {1, 2, 3});
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(browser->CurrentFileName(), "Studio Flat");
    EXPECT_GT(Entries(), 0u) << "the sample's items are in the editor";
    EXPECT_EQ(offsets, (std::vector<engine::Vector3>{{1, 2, 3}}));

    catalog->DisplayPenalWithThisName("Town House", "EmbeddedFloorMaps/Town House", {});
    EXPECT_EQ(browser->CurrentFileName(), "Studio Flat") << "still opening the first";
    EXPECT_FALSE(fs::exists(Project("Studio Flat"))) << "opening writes nothing";
}

TEST_F(CatalogManagerTest, ATakenNameAsksForAnotherAndRefusesTakenEmptyAndUnsafeOnes) {
    Write(Project("Studio Flat"), RoomPlan("Mine"));
    catalog->DisplayPenalWithThisName("Studio Flat", kSample, {0, 0, 5});
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(catalog->tmp_name->text(), "Studio Flat");
    EXPECT_EQ(browser->CurrentFileName(), "");

    struct Refusal {
        const char* name;
        const char* alert;
    };
    // A blank name counts as empty. Names with a slash or made of dots are refused because they
    // could lead out of the projects folder: "../Escape" would end up as Escape.json in dir, which
    // is checked after the loop.
    for (const Refusal& r :
         {Refusal{"Studio Flat", "SameName"}, Refusal{"", "NoName"}, Refusal{"  ", "NoName"},
          Refusal{"../Escape", "BadName"}, Refusal{"a/b", "BadName"}, Refusal{"..", "BadName"}}) {
        catalog->tmp_name->SetText(r.name);
        catalog->CheckAndLoadThisJson();
        EXPECT_NE(Alert(r.alert), nullptr) << '"' << r.name << '"';
        EXPECT_TRUE(PanelShown()) << r.name;
        EXPECT_EQ(browser->CurrentFileName(), "") << r.name;
        // The alert is dismissed and given frames to go away, since NoName and BadName occur more
        // than once and a leftover alert could satisfy the next lookup.
        if (AlertPopup* a = Alert(r.alert)) a->OnClickOk();
        Step(40);
    }
    EXPECT_EQ(Read(Project("Studio Flat")), RoomPlan("Mine")) << "the project is untouched";
    EXPECT_FALSE(fs::exists(dir / "Escape.json"));

    catalog->tmp_name->SetText("My Flat");
    catalog->CheckAndLoadThisJson();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(browser->CurrentFileName(), "My Flat");
    EXPECT_GT(Entries(), 0u);
    // The offset handed over with the first call is kept through all the refusals and sent once,
    // when the sample opens.
    EXPECT_EQ(offsets, (std::vector<engine::Vector3>{{0, 0, 5}}));
}

TEST_F(CatalogManagerTest, CancellingTheRenamePanelLetsAnotherSampleOpen) {
    Write(Project("Studio Flat"), RoomPlan());
    catalog->DisplayPenalWithThisName("Studio Flat", kSample, {});
    ASSERT_TRUE(PanelShown());
    catalog->cancleButtonClicked();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(CatalogManager::loading);
    // This tap would be ignored if cancelling had left the flag set.
    catalog->DisplayPenalWithThisName("Town House", "EmbeddedFloorMaps/Town House", {});
    EXPECT_EQ(browser->CurrentFileName(), "Town House");
}

TEST_F(CatalogManagerTest, ASampleThatDoesNotOpenLeavesTheCatalogueFree) {
    catalog->DisplayPenalWithThisName("Nowhere", "EmbeddedFloorMaps/Nowhere", {});
    EXPECT_EQ(browser->CurrentFileName(), "");
    EXPECT_FALSE(CatalogManager::loading);
}

}  // namespace
}  // namespace projectstest
