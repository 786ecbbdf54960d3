/*
 * Opens the options panel from a project's row and presses its chips. The panel is created under
 * the same root as the browser, and UseOptionMenuForProjects then links the rows to it. The chips
 * are pressed by invoking onClick, so layout and pointer input play no part here.
 */
#include <gtest/gtest.h>

#include "app/OptionMenuTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/projects/ProjectsTestScene.h"
#include "view/OptionMenu.h"

using namespace projectstest;
using Corvane::Designer::UI::OptionMenu;

namespace {

// Null stands both for an object that is not found and for one without a Button.
engine::ui::Button* ButtonNamed(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::ui::Button>() : nullptr;
}

class OptionMenuTemplateTest : public ProjectsScene {
  protected:
    // The static pointer outlives the scene, so it is cleared before the scene goes; otherwise
    // rows of a later test would refer to a destroyed panel.
    void TearDown() override {
        UISavingItem::optionMenu = nullptr;
        ProjectsScene::TearDown();
    }
};

}  // namespace

// A row's options open the panel on that project; its chips reach the panel's operations.
TEST_F(OptionMenuTemplateTest, ARowsOptionsOpenThePanelOnItsProject) {
    Write(Project("Cabin"), RoomPlan());
    MakeBrowser();
    engine::Instantiate(Tovrin::OptionMenuTemplate(), browser->transform()->root());
    Tovrin::UseOptionMenuForProjects();
    Step();
    OptionMenu* menu = OptionMenu::instaince.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->gameObject()->activeSelf()) << "hidden until asked for";

    Row("Cabin")->OnOptionButton();
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(menu->projectName->text, "Cabin");
    ButtonNamed("RenameProject")->onClick.Invoke();
    EXPECT_TRUE(menu->renameUi->activeSelf());
    EXPECT_EQ(menu->inputField->text(), "Cabin");
    ButtonNamed("CancelRename")->onClick.Invoke();
    EXPECT_FALSE(menu->renameUi->activeSelf());
    ButtonNamed("CloseOptions")->onClick.Invoke();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}
