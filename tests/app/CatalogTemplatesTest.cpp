/*
 * Puts the start screen's templates on a scaled canvas and checks that their buttons can be found,
 * are large enough, lie on the screen and keep clear of each other. Every test runs once for a
 * landscape and once for a portrait window. SetUp builds the canvas and the event system afresh,
 * the tests instantiate templates under it and step frames, and ExpectButtons then measures the
 * result in screen pixels.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/CatalogTemplates.h"
#include "app/Replay.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/menus/UIButton.h"
#include "ui/projects/CompoName.h"
#include "ui/projects/JsonLoadAndClose.h"
#include "ui/projects/ProjectPenalSelection.h"
#include "ui/projects/WizardPopup.h"

namespace {

using engine::GameObject;
namespace ui = engine::ui;

// The start screen's pieces on a canvas scaled as the app's, in a landscape and a portrait
// window.
class CatalogTemplatesTest : public ::testing::TestWithParam<std::pair<int, int>> {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        // The landscape window has exactly the reference size set below, so it is the portrait one
        // that puts the scaling to the test.
        engine::Input::SetScreenSize(GetParam().first, GetParam().second);
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
        GameObject* canvasGo = ui::CreateUIObject("Canvas");
        canvasGo->AddComponent<ui::Canvas>();
        canvasGo->AddComponent<ui::CanvasScaler>([](ui::CanvasScaler& s) {
            s.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            s.referenceResolution = {1280.0f, 800.0f};
            s.matchWidthOrHeight = 0.5f;
        });
        canvas = canvasGo->transform();
        // The hook is static and outlives the fixture, so TearDown has to clear it or later tests
        // would still get this answer.
        ProjectPenalSelection::takeIsCatalog = [] { return true; };
    }
    void TearDown() override {
        ProjectPenalSelection::takeIsCatalog = nullptr;
        engine::Application::Reset();
    }
    static void Step(int frames = 1) { engine::Application::StepFrames(frames, 0.02f); }

    // Each label is shown by a button a replay finds, at least 48 pixels each way, on screen,
    // and no two of them overlap.
    void ExpectButtons(const std::vector<std::string>& labels) const {
        const ui::Rect screen{0.0f, 0.0f, static_cast<float>(GetParam().first),
                              static_cast<float>(GetParam().second)};
        std::vector<ui::Rect> rects;
        for (const std::string& label : labels) {
            GameObject* found = Tovrin::FindControlByLabel(label);
            // ASSERT leaves only this helper and not the calling test, so the caller goes on after
            // a missing label with the failure already recorded.
            ASSERT_NE(found, nullptr) << label;
            ASSERT_NE(found->GetComponent<ui::Button>(), nullptr) << label;
            const ui::Rect r = found->GetComponent<ui::RectTransform>()->ScreenRect();
            EXPECT_GE(r.height, 48.0f) << label;
            EXPECT_GE(r.width, 48.0f) << label;
            EXPECT_GE(r.x, screen.x) << label;
            // Half a pixel is allowed at the far edges, where position and size add up and
            // rounding can push the sum just past the screen.
            EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << label;
            EXPECT_GE(r.y, screen.y) << label;
            EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << label;
            // The comparisons are strict, so buttons that merely share an edge do not count as
            // overlapping.
            for (const ui::Rect& o : rects)
                EXPECT_FALSE(r.x < o.xMax() && o.x < r.xMax() && r.y < o.yMax() && o.y < r.yMax())
                    << label << " overlaps another button";
            rects.push_back(r);
        }
    }

    engine::Transform* canvas = nullptr;
};

TEST_P(CatalogTemplatesTest, TheCatalogueTabShowsACardWithPictureAndNameForEverySample) {
    engine::Instantiate(Tovrin::StartTabsTemplate(), canvas);
    Step(5);
    const std::vector<std::string> samples = engine::Resources::List("EmbeddedFloorMaps");
    // The landscape window reads the first four names below, so fewer samples would put the index
    // out of range.
    ASSERT_GE(samples.size(), 4u);
    auto cards =
        canvas->gameObject()->GetComponentsInChildren<Corvane::Designer::JsonLoadAndClose>();
    ASSERT_EQ(cards.size(), samples.size());
    for (auto* card : cards) {
        EXPECT_TRUE(card->GetComponentInChildren<ui::RawImage>()->texture) << card->name;
        EXPECT_EQ(card->GetComponentInChildren<ui::Text>()->text, card->name);
    }
    // The cards of the first screen are in full view; the others scroll into it.
    const int columns = GetParam().first > GetParam().second ? 4 : 2;
    std::vector<std::string> labels = {"Sample homes", "My projects"};
    // Assumes a row of four cards in landscape and of two in portrait; only this first row has to
    // be on screen.
    for (int i = 0; i < columns; ++i) labels.push_back(samples[static_cast<size_t>(i)]);
    ExpectButtons(labels);
    EXPECT_EQ(
        Tovrin::FindControlByLabel("Sample homes")->GetComponent<Tovrin::UIButton>()->currentStatus,
        true)
        << "after a sample the catalogue tab is shown";
}

TEST_P(CatalogTemplatesTest, TheWizardAndTheNamingDialogShowTheirButtonsInFull) {
    auto* wizard =
        engine::Instantiate(Tovrin::WizardPopupTemplate(), canvas)->GetComponent<WizardPopup>();
    Step();
    wizard->Show();
    // A frame passes after each change of state, so the rectangles are measured as they stand once
    // the change has been processed.
    Step();
    ExpectButtons({"New project", "Open project"});
    wizard->Hide();

    auto* dialog =
        engine::Instantiate(Tovrin::CompoNameTemplate(), canvas)->GetComponent<CompoName>();
    Step();
    dialog->DisplayForCreateX(nullptr);
    Step();
    ExpectButtons({"Cancel", "CREATE ROOM"});
    // Compares object pointers. Two missing controls would compare equal as well, but
    // ExpectButtons has by then failed on the missing label.
    EXPECT_EQ(Tovrin::FindControlByLabel("OK"), Tovrin::FindControlByLabel("CREATE ROOM"))
        << "the confirm button is also found by its name";
}

// Each pair is width and height in pixels.
INSTANTIATE_TEST_SUITE_P(Windows, CatalogTemplatesTest,
                         ::testing::Values(std::pair(1280, 800), std::pair(720, 1280)));

}  // namespace
