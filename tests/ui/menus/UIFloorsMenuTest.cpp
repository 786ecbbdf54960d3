#include <gtest/gtest.h>

#include "core/GameEditorEvents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "ui/menus/UIFloorsMenu.h"

using Corvane::Designer::UIFloorsMenu;
using Corvane::Designer::DataModel::FloorMapLevel;
using Events = Corvane::Events::GameEditorEvents;

namespace {

class UIFloorsMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::Reset();
        Events::ClearAll();
        menu = engine::GameObject::Create("FloorsMenu")->AddComponent<UIFloorsMenu>();
        engine::Application::Step(0.02f);
    }
    void TearDown() override {
        engine::Application::Reset();
        Events::ClearAll();
    }
    static FloorMapLevel Floor(const char* id) {
        FloorMapLevel level;
        level.uniqueId = id;
        return level;
    }
    UIFloorsMenu* menu = nullptr;
};

TEST_F(UIFloorsMenuTest, NewRowsGoOnTopAndFloorIdsComeGroundFirst) {
    EXPECT_EQ(UIFloorsMenu::instance.get(), menu);
    EXPECT_TRUE(menu->GetItemsData().empty());
    for (const char* id : {"ground", "first", "second"}) menu->CreateNewUIItem(Floor(id));
    EXPECT_EQ(menu->GetItemsData().back(), "second");
    EXPECT_EQ(menu->GetItemsData(), (std::vector<std::string>{"ground", "first", "second"}));
}

TEST_F(UIFloorsMenuTest, OnlyAClearOfTheFloorsListDropsTheRows) {
    menu->CreateNewUIItem(Floor("ground"));
    Events::OnRequestClearAll.Invoke(false, true, true);
    EXPECT_EQ(menu->GetItemsData(), std::vector<std::string>{"ground"});
    Events::OnRequestClearAll.Invoke(true, false, false);
    EXPECT_TRUE(menu->GetItemsData().empty());

    engine::Destroy(menu->gameObject());
    engine::Application::Step(0.02f);
    EXPECT_FALSE(UIFloorsMenu::instance);
    EXPECT_FALSE(Events::OnRequestClearAll.HasSubscribers());
}

}  // namespace
