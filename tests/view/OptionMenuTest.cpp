/*
 * Checks the options panel that acts on one project chosen in the browser. A test picks a browser
 * row, which opens the panel, and then renames or duplicates the project or closes the panel.
 * Results are read from the panel's widgets and from the project folder on disk, so a rename or
 * copy counts only once the files show it. Frames are stepped after those actions before the
 * folder is read.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/projects/ProjectsTestScene.h"
#include "view/OptionMenu.h"

using namespace projectstest;
using Corvane::Designer::UI::OptionMenu;

namespace {

// The browser over two projects, with the options panel and its rename dialog.
class OptionMenuTest : public ProjectsScene {
  protected:
    void SetUp() override {
        ProjectsScene::SetUp();
        // Both plans are on disk before the browser is made, so that it has rows for them to
        // select.
        Write(Project("Plan"), RoomPlan("Hall"));
        Write(Project("Other"), RoomPlan("Kitchen"));
        MakeBrowser();
        engine::GameObject* panel = engine::ui::CreateUIObject("Options");
        renameUi = engine::ui::CreateUIObject("Rename", panel->transform());
        // Hidden from the start, so that finding it active later shows that RenameButton opened
        // it.
        renameUi->SetActive(false);
        menu = panel->AddComponent<OptionMenu>([&](OptionMenu& m) {
            m.renameUi = renameUi;
            m.inputField = engine::ui::CreateUIObject("Name", renameUi->transform())
                               ->AddComponent<engine::ui::InputField>();
            m.rename = engine::ui::CreateUIObject("Ok", renameUi->transform())
                           ->AddComponent<engine::ui::Button>();
            m.projectName = engine::ui::CreateUIObject("Title", panel->transform())
                                ->AddComponent<engine::ui::Text>();
            m.projectImage = engine::ui::CreateUIObject("Picture", panel->transform())
                                 ->AddComponent<engine::ui::RawImage>();
        });
        Step();
    }
    // File names without their extension, in a set because a directory is listed in no fixed
    // order.
    std::set<std::string> ProjectNames() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(Projects()))
            out.insert(e.path().stem().string());
        return out;
    }

    OptionMenu* menu = nullptr;
    engine::GameObject* renameUi = nullptr;
};

}  // namespace

TEST_F(OptionMenuTest, TheHiddenPanelShowsTheChosenProject) {
    EXPECT_EQ(OptionMenu::instaince.get(), menu);
    // Nothing in the fixture hides the panel; the menu has done so itself by the end of the first
    // step.
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    UISavingItem* row = Row("Plan");
    ASSERT_NE(row, nullptr);
    menu->SelectThisItem(row);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(menu->projectName->text, "Plan");
    EXPECT_EQ(menu->projectImage->texture, row->image2->texture);
    menu->DisablePenal();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // Closing also drops the selection, so no row stays chosen behind a hidden panel.
    EXPECT_FALSE(menu->selectedItem);
}

// A name another project has is refused with the alert and the dialog stays; a free name
// renames the project and closes both the dialog and the panel.
TEST_F(OptionMenuTest, RenamingToATakenNameIsRefusedAndToAFreeOneCloses) {
    menu->SelectThisItem(Row("Plan"));
    menu->RenameButton();
    EXPECT_TRUE(renameUi->activeSelf());
    // The dialog starts with the project's present name, ready to be edited.
    EXPECT_EQ(menu->inputField->text(), "Plan");

    menu->inputField->SetText("Other");
    // Goes through the button's click event. The test adds no listener, so the alert also shows
    // that the menu connected the button itself; the second rename calls the handler directly.
    menu->rename->onClick.Invoke();
    Step();
    EXPECT_EQ(Shown("SameName"), "Name already Exists: Please try with different name!");
    EXPECT_TRUE(renameUi->activeSelf());
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    // A refused rename must leave both files as they were, not overwrite "Other" with "Plan".
    EXPECT_EQ(ProjectNames(), (std::set<std::string>{"Plan", "Other"}));

    menu->inputField->SetText("Cottage");
    menu->RenameButtonClicked();
    Step();
    EXPECT_EQ(ProjectNames(), (std::set<std::string>{"Cottage", "Other"}));
    EXPECT_FALSE(renameUi->activeSelf());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}

TEST_F(OptionMenuTest, DuplicatingCopiesTheProjectAndClosesThePanel) {
    menu->SelectThisItem(Row("Other"));
    menu->Duplicate();
    Step(2);
    // Two projects plus the copy; only the count is compared, so the copy's name is left open.
    EXPECT_EQ(ProjectNames().size(), 3u);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}
