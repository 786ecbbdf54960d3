/*
 * These tests drive a menu entry through its buttons, inputs and setters, and check what comes out
 * of it: the record from GetData, the drawer and controller it holds, the events it raises and the
 * application state. Most entries come from the scene fixture, either through Create, which yields
 * one already in draw mode, or from stored data, which yields one that is not drawing. A few are
 * built by hand to reach states the menu does not produce, such as an entry with no controls or
 * one that has not seen its first frame.
 */
#include <gtest/gtest.h>

#include "ui/menus/MenuTestScene.h"

using namespace menutest;

namespace {

class UIBaseItemTest : public MenuScene {};

TEST_F(UIBaseItemTest, AnEntryWithoutControlsReadsTheDefaults) {
    auto* bare = GameObject::Create("Bare")->AddComponent<UIBaseItem>();
    // With no inputs wired, the getters have nothing to read and fall back to fixed values: 1 for
    // width, height and vertical position, 0 for the window measures. The name stays unset rather
    // than becoming an empty string.
    FloorMapItem d = bare->GetData();
    EXPECT_EQ(d.type, "Room");
    EXPECT_FALSE(d.name.has_value());
    EXPECT_EQ(std::make_tuple(d.width, d.height, d.ypos), std::make_tuple(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(std::make_tuple(d.windowFrameSize, d.windowSizeH, d.windowSizeV),
              std::make_tuple(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(d.hasWindow || d.isOpen);
    EXPECT_EQ(d.windowSubDivH + d.windowSubDivV, 0);
    ASSERT_TRUE(d.normalizedPositions);
    EXPECT_TRUE(d.normalizedPositions->empty()) << "no controller, no positions";
    EXPECT_FALSE(d.directions) << "and no direction list";
    // Setters of absent controls do nothing.
    bare->SetWidth(3.0f);
    bare->SetName("X");
    EXPECT_FLOAT_EQ(bare->Width(), 1.0f);
    EXPECT_FALSE(bare->Name().has_value());
}

TEST_F(UIBaseItemTest, SubdivisionsRoundHalvesToTheEvenNeighbour) {
    auto* e = GameObject::Create("Entry")->AddComponent<UIBaseItem>();
    // The limit of 10 is set while the slider is being added, which leaves room for the largest
    // case, 3.5.
    auto* slider =
        engine::ui::CreateUIObject("Div", canvas->transform())
            ->AddComponent<engine::ui::Slider>([](engine::ui::Slider& s) { s.maxValue = 10.0f; });
    // One slider feeds both inputs, so a single SetValue checks the direct getter for H and the
    // path through GetData for V.
    e->windowSubDivHInput = slider;
    e->windowSubDivVInput = slider;
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. Rounding
    // halves up would give 3 and 1 for the first and last. The values 2.4 and 2.6 show that
    // ordinary rounding still applies.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}, {0.5f, 0}};
    for (auto [value, expected] : cases) {
        slider->SetValue(value);
        EXPECT_EQ(e->WindowSubDivH(), expected) << value;
        EXPECT_EQ(e->GetData().windowSubDivV, expected) << value;
    }
}

TEST_F(UIBaseItemTest, HidingTakesControllerAndDrawerAwayAndShowingBringsThemBack) {
    UIBaseItem* e = Create("Room");
    // Taken before hiding, so that the checks before and after look at the same drawer object.
    GameObject* drawerGo = e->drawer()->GO();
    e->displayBtn->Press();
    EXPECT_FALSE(e->displayed);
    EXPECT_FALSE(e->cpc->gameObject()->activeSelf());
    EXPECT_FALSE(drawerGo->activeSelf());
    EXPECT_EQ(e->img->color, e->colorHidden);
    e->displayBtn->Press();
    EXPECT_TRUE(e->cpc->gameObject()->activeSelf() && drawerGo->activeSelf());
    EXPECT_EQ(e->img->color, e->colorDisplayed);
}

TEST_F(UIBaseItemTest, DrawButtonTwiceReturnsToTheFirstStateAndTellsTheMenuTwice) {
    UIBaseItem* e = Create("Room");
    std::vector<bool> told;
    e->OnDrawModeToggled.Add([&](UIBaseItem*, bool a) { told.push_back(a); });
    auto* look = e->drawBtn->GetComponent<Tovrin::UIButton>();
    // A created entry starts in draw mode with its button lit. The first press therefore switches
    // off and the second on, which fixes the recorded order as false, then true.
    ASSERT_TRUE(e->drawModeEnabled && look->currentStatus);
    e->drawBtn->Press();
    EXPECT_FALSE(e->drawModeEnabled || e->cpc->IsDrawing() || look->currentStatus);
    EXPECT_FALSE(ControlPointsController::ghostPoint->gameObject()->activeSelf())
        << "switching off hides the ghost";
    e->drawBtn->Press();
    EXPECT_TRUE(e->drawModeEnabled && e->cpc->IsDrawing() && look->currentStatus);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(UIBaseItemTest, ATapInsideTheItemAsksItsEntryForDrawMode) {
    UIBaseItem* room = menu->CreateNewUIItem(
        Stored(FloorMapItemType::Room, "Hall", {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}),
        "Room");
    Step();
    // Unlike an entry made with Create, one loaded from stored points does not start drawing, so
    // what Drawing returns later comes from the request alone.
    ASSERT_TRUE(Drawing().empty());
    // The request starts at the controller. It has to reach the entry that owns it and go on to
    // the menu, which shows in both the list of drawing entries and the application state.
    room->cpc->RequestDrawMode(true);
    EXPECT_EQ(Drawing(), std::vector<UIBaseItem*>{room});
    EXPECT_EQ(app->State(), States::Draw);
}

TEST_F(UIBaseItemTest, ParameterChangesReachTheDrawerOnlyOnceTheEntryStarted) {
    UIBaseItem* door = Create("Door");
    std::vector<float> widths;
    door->OnChangeSettings.Add([&](const FloorMapItem& s, FloorMapItemType t) {
        EXPECT_EQ(t, FloorMapItemType::Door);
        widths.push_back(s.width);
    });
    door->widthInput->SetValue(1.4f);
    door->hasWindowToggle->SetIsOn(true);
    // The width change and the window toggle raise one event each. Every event carries the
    // complete settings, so the toggle's event repeats the width of 1.4.
    EXPECT_EQ(widths, (std::vector<float>{1.4f, 1.4f}));
    auto* drawer = dynamic_cast<OpeningController*>(door->drawer());
    EXPECT_FLOAT_EQ(drawer->seq.width, 1.4f) << "the drawer heard it too";

    // Values written before the first frame stay quiet.
    UIBaseItem* fresh = engine::Instantiate(Tovrin::MenuEntryTemplate(FloorMapItemType::Window))
                            ->GetComponent<UIBaseItem>();
    int heard = 0;
    fresh->OnChangeSettings.Add([&](const FloorMapItem&, FloorMapItemType) { ++heard; });
    // No Step has run since the template was instantiated, so this entry has not started and the
    // new width must raise no event.
    fresh->SetWidth(2.0f);
    EXPECT_EQ(heard, 0);
}

TEST_F(UIBaseItemTest, SetDataTakesTheTypeByNameAndEveryValue) {
    UIBaseItem* door = Create("Door");
    // The stored type differs from the entry's own, so the check below proves that the data
    // replaces the Door type.
    FloorMapItem data = Stored(FloorMapItemType::Window, "Bay", {});
    data.isOpen = true;
    door->SetData(data);
    EXPECT_EQ(door->sequencingItemType, FloorMapItemType::Window);
    FloorMapItem back = door->GetData();
    EXPECT_EQ(back.type, "Window");
    EXPECT_EQ(back.name, "Bay");
    EXPECT_EQ(std::make_tuple(back.width, back.height, back.ypos),
              std::make_tuple(data.width, data.height, data.ypos));
    EXPECT_EQ(std::make_tuple(back.hasWindow, back.isOpen), std::make_tuple(true, true));
    EXPECT_EQ(std::make_tuple(back.windowFrameSize, back.windowSizeH, back.windowSizeV),
              std::make_tuple(data.windowFrameSize, data.windowSizeH, data.windowSizeV));
    // These literals depend on the subdivision values that Stored fills in; a change there has to
    // be repeated here.
    EXPECT_EQ(std::make_tuple(back.windowSubDivH, back.windowSubDivV), std::make_tuple(3, 1));
    // The type text may also hold a number: "7" selects Room and "4" selects Outside. The same
    // entry is reused, so each pass also replaces the type left by the one before.
    for (auto [text, expected] :
         {std::pair{"7", FloorMapItemType::Room}, std::pair{"4", FloorMapItemType::Outside}}) {
        data.type = text;
        door->SetData(data);
        EXPECT_EQ(door->sequencingItemType, expected) << text;
    }
}

}  // namespace
