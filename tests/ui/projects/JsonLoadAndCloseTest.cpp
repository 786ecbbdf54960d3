/*
 * Checks the catalogue cards that show a sample and open it in the editor when tapped. A card
 * takes its name, label and picture from the sample it is made for; LoadThisSample then hands the
 * sample to the browser, reports a catalogue plan and sends the card's view offset. Cards share
 * one static loading flag, so a tap on one blocks the others while a sample is opening.
 */
#include <gtest/gtest.h>

#include "app/CatalogTemplates.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/projects/JsonLoadAndClose.h"
#include "ui/projects/ProjectsTestScene.h"

namespace projectstest {
namespace {

using Corvane::Designer::JsonLoadAndClose;

class JsonLoadAndCloseTest : public ProjectsScene {
  protected:
    void SetUp() override {
        ProjectsScene::SetUp();
        MakeBrowser();
        JsonLoadAndClose::showAsCatalogPlan = [this] { ++catalogPlans; };
    }
    void TearDown() override {
        // Both members are static. The callback captures this fixture and must not outlive it, and
        // a flag left set would block the cards of the next test.
        JsonLoadAndClose::showAsCatalogPlan = nullptr;
        JsonLoadAndClose::loading = false;
        ProjectsScene::TearDown();
    }
    JsonLoadAndClose* Card(const std::string& sample) {
        auto* card =
            engine::Instantiate(Tovrin::CatalogCardTemplate(sample), browser->transform()->root())
                ->GetComponent<JsonLoadAndClose>();
        Step();
        return card;
    }

    int catalogPlans = 0;
};

TEST_F(JsonLoadAndCloseTest, ACardShowsItsSampleAndOpensItOnceUnderTheSamplesName) {
    JsonLoadAndClose* flat = Card("Studio Flat");
    JsonLoadAndClose* house = Card("Town House");
    EXPECT_EQ(flat->name, "Studio Flat") << "named after its resource";
    EXPECT_EQ(flat->GetComponentInChildren<engine::ui::Text>()->text, "Studio Flat");
    ASSERT_TRUE(flat->textureIcon);
    EXPECT_EQ(flat->GetComponentInChildren<engine::ui::RawImage>()->texture, flat->textureIcon);

    std::vector<engine::Vector3> offsets;
    engine::CameraControllerRequests::OnSetViewOffset.Add(
        [&](engine::Vector3 v) { offsets.push_back(v); }, flat);
    flat->offSet = {0, 0, 4};
    flat->LoadThisSample();
    // No frame has passed since the first tap, so the shared flag is still set even though this is
    // another card.
    house->LoadThisSample();
    EXPECT_EQ(browser->CurrentFileName(), "Studio Flat");
    EXPECT_EQ(browser->jsonName, "Studio Flat");
    EXPECT_GT(floorMapMenu->Entries().size(), 0u);
    EXPECT_EQ(catalogPlans, 1) << "the second tap while opening is ignored";
    EXPECT_EQ(offsets, (std::vector<engine::Vector3>{{0, 0, 4}}));
}

TEST_F(JsonLoadAndCloseTest, ASampleThatCannotBeReadLeavesTheCatalogueFree) {
    JsonLoadAndClose* missing = Card("Nowhere");
    // A failed read must release the flag, or no card could open a sample afterwards.
    missing->LoadThisSample();
    EXPECT_FALSE(JsonLoadAndClose::loading);
    EXPECT_EQ(catalogPlans, 0);
    EXPECT_EQ(browser->CurrentFileName(), "");
}

}  // namespace
}  // namespace projectstest
