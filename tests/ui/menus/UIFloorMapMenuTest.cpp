/*
 * The tests cover the side-panel form of the floor map menu, where a create button unfolds a fan
 * of item buttons. Pressing an item button folds the fan, adds an entry of that type and puts it
 * in draw mode; the exit button is visible while something draws and ends the drawing. The fixture
 * wires a menu with two item types by hand and runs a step before each test. Flags change at once,
 * while the buttons need further steps to reach their places.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "ui/menus/MenuTestScene.h"
#include "ui/menus/UIFloorMapMenu.h"

using namespace menutest;
using Corvane::Designer::MenuItem;
using Corvane::Designer::UIFloorMapMenu;

namespace {

// The side-panel form: a create button at x 0 with a room and a door button fanned out at 100
// and 200, and an exit button.
class UIFloorMapMenuTest : public MenuScene {
  protected:
    void SetUp() override {
        MenuScene::SetUp();
        GameObject* panel = engine::ui::CreateUIObject("SidePanel", canvas->transform());
        GameObject* list = engine::ui::CreateUIObject("List", panel->transform());
        auto button = [&](const char* name, float x) {
            GameObject* go = engine::ui::CreateUIObject(name, panel->transform());
            // The position given here is the unfolded one. The menu moves the item buttons to x 0
            // when it starts and must bring them back to 100 and 200 when the fan opens.
            go->GetComponent<engine::ui::RectTransform>()->anchoredPosition = {x, 0.0f};
            return go->AddComponent<engine::ui::Button>();
        };
        create = button("Create", 0.0f);
        roomBtn = button("CreateRoom", 100.0f);
        doorBtn = button("CreateDoor", 200.0f);
        exit = button("Exit", 300.0f);
        // The buttons and the item list are filled in while the component is being added, so they
        // are in place before the Step below lets the menu run.
        side = panel->AddComponent<UIFloorMapMenu>([&](UIFloorMapMenu& m) {
            m.createButton = create;
            m.exitDrawModeBtn = exit;
            m.containerRect = list->GetComponent<engine::ui::RectTransform>();
            m.menuItems.push_back(MenuItem{roomBtn,
                                           Tovrin::MenuEntryTemplate(FloorMapItemType::Room),
                                           0.0f,
                                           FloorMapItemType::Room,
                                           {}});
            m.menuItems.push_back(MenuItem{doorBtn,
                                           Tovrin::MenuEntryTemplate(FloorMapItemType::Door),
                                           0.0f,
                                           FloorMapItemType::Door,
                                           {}});
        });
        Step();
    }
    static float X(engine::ui::Button* b) {
        return b->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x;
    }

    UIFloorMapMenu* side = nullptr;
    // Plain pointers into the scene that SetUp builds; the fixture itself deletes none of them.
    engine::ui::Button *create = nullptr, *roomBtn = nullptr, *doorBtn = nullptr, *exit = nullptr;
};

TEST_F(UIFloorMapMenuTest, TheCreateFanStartsFoldedOpensWithItsButtonAndFoldsWithThePanel) {
    EXPECT_FALSE(side->isCreateMenuOpen);
    EXPECT_FLOAT_EQ(X(roomBtn), 0.0f);
    EXPECT_FLOAT_EQ(X(doorBtn), 0.0f);
    EXPECT_FALSE(exit->gameObject()->activeSelf()) << "nothing draws yet";
    create->Press();
    // The fan moves over several frames. After 120 steps each button has to be within half a unit
    // of its target, so the check does not depend on the exact end of the movement.
    Step(120);
    EXPECT_NEAR(X(roomBtn), 100.0f, 0.5f);
    EXPECT_NEAR(X(doorBtn), 200.0f, 0.5f);
    side->OnClickOpen();
    // The flag is already false before any further step; the buttons follow only during the steps
    // below.
    EXPECT_FALSE(side->isCreateMenuOpen);
    Step(120);
    EXPECT_NEAR(X(doorBtn), 0.0f, 0.5f);
}

TEST_F(UIFloorMapMenuTest, CreatingFoldsTheFanAndShowsTheExitButtonWhileDrawing) {
    create->Press();
    // Pressed without waiting for the fan to unfold: an item button works while it is still
    // moving.
    doorBtn->Press();
    EXPECT_FALSE(side->isCreateMenuOpen);
    Step();
    ASSERT_EQ(side->Entries().size(), 1u);
    UIBaseItem* door = side->Entries().front();
    EXPECT_EQ(door->sequencingItemType, FloorMapItemType::Door);
    EXPECT_TRUE(door->drawModeEnabled);
    EXPECT_TRUE(exit->gameObject()->activeSelf());
    EXPECT_EQ(app->State(), States::Draw);
    exit->Press();
    // No Step lies between the press and these checks, so the exit button, the entry's draw mode
    // and the application state must all change within the press itself.
    EXPECT_FALSE(exit->gameObject()->activeSelf());
    EXPECT_FALSE(door->drawModeEnabled);
    EXPECT_EQ(app->State(), States::Idle);
}

TEST_F(UIFloorMapMenuTest, IsolationOnlyHidesAndShows) {
    std::vector<UIBaseItem*> e;
    // Two entries are needed: one to isolate and one that has to disappear. Their point lists are
    // empty because only visibility matters here.
    for (const char* n : {"A", "B"})
        e.push_back(side->CreateNewUIItem(Stored(FloorMapItemType::Room, n, {}), "Room"));
    Step();
    e[0]->isolateBtn->Press();
    EXPECT_TRUE(e[0]->displayed);
    EXPECT_FALSE(e[1]->displayed);
    EXPECT_TRUE(e[1]->displayBtn->interactable) << "the show/hide buttons stay as they are";
}

}  // namespace
