/*
 * Exercises the naming dialog in its two uses, naming an item just created and renaming an
 * existing one. Create or RenameButtonClicke brings the dialog up with a name already filled in;
 * the tests then type through injected input and finish by Return, the done button or cancel. The
 * outcome is read from the item's name, the menu's entries and the shared name label.
 */
#include <gtest/gtest.h>

#include "app/CatalogTemplates.h"
#include "app/UiTemplates.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/ui/InputField.h"
#include "ui/menus/MenuTestScene.h"
#include "ui/projects/CompoName.h"

namespace {

using namespace menutest;
using engine::Input;
using engine::KeyCode;

class CompoNameTest : public MenuScene {
  protected:
    void SetUp() override {
        MenuScene::SetUp();
        Tovrin::RegisterUiTemplates();
        dialog = engine::Instantiate(Tovrin::CompoNameTemplate(), canvas->transform())
                     ->GetComponent<CompoName>();
        engine::ui::CreateUIObject("PopupsContainer", canvas->transform());
        // The dialog writes the accepted name into the menu's own label, which is why the first
        // test can read it from menu->compoName.
        dialog->nameDisplay = menu->compoName;
        Step();
    }

    static void Type(const std::string& text) {
        Input::InjectText(text);
        Step();
    }
    // Press and release fall in separate frames, so the key is seen going down and is no longer
    // held when the next input arrives.
    static void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Step();
        Input::InjectKey(key, false);
        Step();
    }
    std::string Field() const { return dialog->tmpInput->text(); }

    CompoName* dialog = nullptr;
};

TEST_F(CompoNameTest, ANewItemIsOfferedItsNumberedNameWhichReturnKeepsOrTypingReplaces) {
    UIBaseItem* window = Create("Window");
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->tital->text, "Create New Window");
    EXPECT_EQ(dialog->lable->text, "Window Name");
    EXPECT_EQ(dialog->inputHint->text, "Window's Name");
    EXPECT_EQ(dialog->buttonText->text, "CREATE WINDOW");
    EXPECT_EQ(Field(), "Window 1");
    EXPECT_TRUE(dialog->tmpInput->isFocused()) << "typing goes straight into the field";
    Press(KeyCode::Return);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(window->Name(), "Window 1");

    UIBaseItem* room = Create("Room");
    EXPECT_EQ(Field(), "Room 1");
    Type("Küche");
    EXPECT_EQ(Field(), "Küche") << "the offered name is selected: typing replaces it";
    // The first typing used up the selection, so this text is appended: "Küche" and " 2" give
    // "Küche 2".
    Type(" 2");
    dialog->doneButton->Press();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(room->Name(), "Küche 2");
    EXPECT_EQ(menu->compoName->text, "Küche 2");
    EXPECT_EQ(Names(menu->Entries()), (std::vector<std::string>{"Window 1", "Küche 2"}));
}

TEST_F(CompoNameTest, CancelRemovesANewItemButARenameKeepsTheItemAsItWas) {
    UIBaseItem* kept = Create("Room");
    dialog->DoneButtonClicked();
    // Only the controller reference is kept, because cancelling removes the door's entry. The
    // reference turns false once the controller is destroyed, which the check below relies on.
    auto doorPoints = Create("Door")->cpc;
    dialog->CancleButtonClicked();
    Step();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Names(menu->Entries()), (std::vector<std::string>{"Room 1"}));
    EXPECT_FALSE(doorPoints) << "the new door's controller went with its entry";

    kept->RenameButtonClicke();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->tital->text, "Rename Room");
    EXPECT_EQ(dialog->buttonText->text, "RENAME ROOM");
    EXPECT_EQ(Field(), "Room 1");
    // The text typed before cancelling must be dropped, so the entry still reads "Room 1"
    // afterwards.
    Type("Hall");
    dialog->CancleButtonClicked();
    Step();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Names(menu->Entries()), (std::vector<std::string>{"Room 1"}));
    EXPECT_TRUE(kept->cpc) << "the item's points stay";

    kept->RenameButtonClicke();
    Type("Hall");
    Press(KeyCode::Return);
    EXPECT_EQ(kept->Name(), "Hall");
}

TEST_F(CompoNameTest, AnEmptyNameIsRefusedWithAnAlertAndTheDialogStays) {
    UIBaseItem* room = Create("Room");
    // Spaces alone are refused just like no text at all, and the item keeps the name it was
    // offered.
    for (const char* typed : {"", "   "}) {
        dialog->tmpInput->SetText(typed);
        dialog->DoneButtonClicked();
        EXPECT_TRUE(dialog->IsShown()) << '"' << typed << '"';
        ASSERT_NE(Alert("NoName"), nullptr);
        EXPECT_EQ(Alert("NoName")->TitleText(), "No Name");
        EXPECT_EQ(room->Name(), "Room 1");
    }
}

}  // namespace
