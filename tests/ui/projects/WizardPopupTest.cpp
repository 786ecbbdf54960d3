/*
 * Checks that the project browser can bring up the wizard popup and that either of its buttons
 * closes it again. The fixture builds the browser first, because the wizard is placed under the
 * browser's root. Requested editor actions are collected in a list the tests compare.
 */
#include <gtest/gtest.h>

#include "app/CatalogTemplates.h"
#include "core/GameEditorEvents.h"
#include "engine/ui/Button.h"
#include "ui/projects/ProjectsTestScene.h"
#include "ui/projects/WizardPopup.h"

namespace projectstest {
namespace {

using Events = Corvane::Events::GameEditorEvents;

class WizardPopupTest : public ProjectsScene {
  protected:
    void SetUp() override {
        ProjectsScene::SetUp();
        MakeBrowser();
        wizard = engine::Instantiate(Tovrin::WizardPopupTemplate(), browser->transform()->root())
                     ->GetComponent<WizardPopup>();
        Events::OnRequestButtonAction.Add([this](Events::Action a, bool) { actions.push_back(a); },
                                          wizard);
        Step();
    }

    WizardPopup* wizard = nullptr;
    std::vector<Events::Action> actions;
};

TEST_F(WizardPopupTest, StartsHiddenAndTheBrowserShowsIt) {
    EXPECT_FALSE(wizard->shown);
    EXPECT_FALSE(wizard->contentGo->activeSelf());
    ASSERT_TRUE(UISaving::wizardPopup);
    UISaving::wizardPopup();
    EXPECT_TRUE(wizard->shown);
    EXPECT_TRUE(wizard->contentGo->activeSelf());
}

TEST_F(WizardPopupTest, NewProjectAsksForOneAndOpenProjectOpensTheBrowserAndBothHide) {
    wizard->Show();
    wizard->createNewBtn->Press();
    EXPECT_EQ(actions, std::vector<Events::Action>{Events::Action::NewProject});
    EXPECT_FALSE(wizard->shown);

    wizard->Show();
    // Rules out a browser that was open already, so the check after the press shows that the
    // button opened it.
    ASSERT_FALSE(browser->isOpen);
    wizard->loadBtn->Press();
    EXPECT_TRUE(browser->isOpen);
    EXPECT_FALSE(wizard->shown);
    // Still one action: loading goes to the browser without requesting anything from the editor.
    EXPECT_EQ(actions.size(), 1u);
}

}  // namespace
}  // namespace projectstest
