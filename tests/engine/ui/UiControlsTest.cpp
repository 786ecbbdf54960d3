/*
 * Drives the interface controls with simulated pointer, keyboard and wheel input and checks the
 * state they end in. Tests build widgets on the fixture's canvas with Panel or Box, hook listeners
 * that append to local vectors or bump counters, then act through helpers such as Click, Drag and
 * Type or through setters. Comparing a whole list of reported values catches a surplus report as
 * well as a missing one. Widget and pointer positions count from the bottom-left with y growing
 * upward, so their numbers compare directly.
 */
#include <cmath>
#include <tuple>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiControlsTest : public UiFixture {};

}  // namespace

// One slider serves the whole table, so a case starts from the value the one before left behind.
// Whole numbers round a half to the even neighbour: 2.5 gives 2, while 3.5 gives 4. A range of
// 5..5 leaves only 5, whatever is set.
TEST_F(UiControlsTest, SliderValueIsClampedAndRoundedWhenWhole) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 10, false, 3.25f, 3.25f}, {0, 10, false, -4, 0},     {0, 10, false, 12, 10},
        {0, 10, true, 2.5f, 2},       {0, 10, true, 3.5f, 4},    {0, 10, true, 2.4f, 2},
        {0, 2, true, 7, 2},           {0.5f, 2, false, 0, 0.5f}, {5, 5, false, 9, 5},
    };
    auto* slider = Panel("slider", canvas, 0, 0, 200, 20)->AddComponent<Slider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set);
        // The range goes in before the value because SetValue limits against the range in force:
        // 12 in 0..10 becomes 10.
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
    }
}

TEST_F(UiControlsTest, SliderReportsOnlyRealChanges) {
    auto* slider = Panel("slider", canvas, 0, 0, 200, 20)->AddComponent<Slider>([](Slider& s) {
        s.maxValue = 10;
    });
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

    // Only 10 and 6 are reported. The second 10 changes nothing, 25 is limited to the 10 already
    // held, 4 goes in silently, and setting 4 again finds it in place.
    slider->SetValue(10);
    slider->SetValue(10);
    slider->SetValue(25) /* already at the top */;
    slider->SetValueWithoutNotify(4);
    slider->SetValue(4);
    slider->SetValue(6);
    EXPECT_EQ(seen, (std::vector<float>{10, 6}));

    // The value held is 6 when the maximum drops to 5. Reading gives 5 at once, without a report,
    // and 7 is then limited to that same 5.
    slider->maxValue = 5;
    EXPECT_FLOAT_EQ(slider->value(), 5) << "a narrowed range limits the value read";
    slider->SetValue(7);
    EXPECT_EQ(seen.size(), 2u) << "still 5 after limiting: no change";
}

TEST_F(UiControlsTest, SliderFollowsThePointer) {
    // The track covers x 100 to 300 for the values 0 to 100, so a pixel is worth 0.5 and x = 150
    // means 25.
    GameObject* go = Panel("slider", canvas, 100, 100, 200, 20);
    auto* slider = go->AddComponent<Slider>([](Slider& s) { s.maxValue = 100; });
    int changes = 0;
    slider->onValueChanged.Add([&](float) { ++changes; });

    Click({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 25) << "a press puts the value under the pointer";

    MoveMouse({150, 110});
    MouseButton(true);
    MoveMouse({153, 110});
    EXPECT_FLOAT_EQ(slider->value(), 26.5f) << "sliders drag from the first pixel";
    MoveMouse({250, 110});
    EXPECT_FLOAT_EQ(slider->value(), 75);
    MoveMouse({600, 110});
    EXPECT_FLOAT_EQ(slider->value(), 100) << "beyond the end stays at the end";
    MouseButton(false);
    // The four changes are 25, 26.5, 75 and 100. The second press at 150 finds 25 already set and
    // reports nothing.
    EXPECT_EQ(changes, 4);

    // From right to left the value counts from the right end: x = 152 is 26 % along the track and
    // gives 100 - 26 = 74.
    slider->wholeNumbers = true;
    slider->direction = Slider::Direction::RightToLeft;
    Click({152, 110});
    EXPECT_FLOAT_EQ(slider->value(), 74);

    slider->interactable = false;
    // A slider that still took input would go to 5 here.
    Click({290, 110});
    EXPECT_FLOAT_EQ(slider->value(), 74);
}

// A pointer puts a stepped slider on the nearest step from its lowest value, with no float
// dust; code may still set any value in the range.
TEST_F(UiControlsTest, ASteppedSliderTakesStepsFromThePointerOnly) {
    GameObject* go = Panel("slider", canvas, 100, 100, 200, 20);
    auto* slider = go->AddComponent<Slider>([](Slider& s) {
        s.minValue = 2.0f;
        s.maxValue = 6.0f;
        s.step = 0.05f;
    });
    // x = 162 is 62 pixels in: 2 + 62 * 0.02 = 3.24, and the nearest step is 3.25. At 164 the raw
    // 3.28 goes to 3.3, and at 299 the raw 5.98 goes to 6.
    struct Case {
        float x, expected;
    };
    // 200 pixels for 4 metres: a pixel is 0.02.
    for (const Case c : {Case{150, 3.0f}, Case{162, 3.25f}, Case{163, 3.25f}, Case{164, 3.3f},
                         Case{100, 2.0f}, Case{299, 6.0f}}) {
        SCOPED_TRACE(c.x);
        Click({c.x, 110});
        // Compared exactly, since EXPECT_FLOAT_EQ tolerates a difference of a few units in the
        // last place and would hide the dust this test looks for.
        EXPECT_EQ(slider->value(), c.expected);
    }
    // 2.73 lies between the steps 2.7 and 2.75 and must stay there.
    slider->SetValue(2.73f);
    EXPECT_FLOAT_EQ(slider->value(), 2.73f);
}

TEST_F(UiControlsTest, ToggleGroupKeepsOneOn) {
    auto* group = Box("group", canvas, 0, 0, 400, 100)->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* t =
            Panel("t" + std::to_string(i), group, 100.0f * i, 0, 100, 100)->AddComponent<Toggle>();
        // The listener is in place before the toggle joins the group, so a report caused by
        // joining would show up in the log. i is copied because the loop variable is gone by the
        // time of a click.
        t->onValueChanged.Add(
            [&log, i](bool on) { log.push_back("t" + std::to_string(i) + (on ? ".on" : ".off")); });
        t->SetGroup(group);
        toggles.push_back(t);
    }
    auto click = [&](int i) { Click({100.0f * i + 50, 50}); };

    // The order of the log matters: the toggle that was on reports off before the new one reports
    // on.
    click(0);
    click(1);
    EXPECT_EQ(log, (std::vector<std::string>{"t0.on", "t0.off", "t1.on"}));
    log.clear();
    click(1);
    EXPECT_TRUE(toggles[1]->isOn()) << "the one on stays on";
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->isOn()) << "also when code tries";
    EXPECT_TRUE(log.empty());

    group->allowSwitchOff = true;
    click(1);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"t1.off"}));

    // Outside a group a toggle simply flips, and its check mark follows.
    auto* mark = Panel("mark", canvas, 500, 0, 10, 10)->GetComponent<Image>();
    auto* lone = Panel("lone", canvas, 600, 0, 100, 100)->AddComponent<Toggle>([&](Toggle& t) {
        t.graphic = Ref<Graphic>(mark);
    });
    // The toggle starts off, and its mark is hidden as soon as the toggle is added, without
    // waiting for a click.
    EXPECT_FALSE(mark->enabled());
    Click({650, 50});
    EXPECT_TRUE(lone->isOn());
    EXPECT_TRUE(mark->enabled());
    Click({650, 50});
    EXPECT_FALSE(lone->isOn());
}

TEST_F(UiControlsTest, InputFieldTakesTypingWhileFocused) {
    auto* label = Box("label", canvas, 0, 0, 200, 40)->AddComponent<Text>();
    auto* field = Panel("field", canvas, 0, 0, 200, 40)->AddComponent<InputField>([&](auto& f) {
        f.textComponent = Ref<Text>(label);
        // The limit counts characters, not bytes: "Küchn 12" has 8 characters but takes 9 bytes in
        // UTF-8.
        f.characterLimit = 8;
    });
    Panel("elsewhere", canvas, 400, 0, 100, 100);
    std::vector<std::string> changes, ends;
    field->onValueChanged.Add([&](std::string s) { changes.push_back(s); });
    field->onEndEdit.Add([&](std::string s) { ends.push_back(s); });

    Type("ignored");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    Click({100, 20});
    ASSERT_TRUE(field->isFocused());
    // A typed line break is dropped and leaves the field focused; only the Return key further down
    // ends the edit.
    Type("Küche\n");
    PressKey(KeyCode::Backspace);
    // After Backspace "Küch" uses 4 of the 8 characters, so only "n 12" of this text still fits.
    Type("n 123456");
    EXPECT_EQ(field->text(), "Küchn 12") << "control characters dropped, cut to the limit";
    EXPECT_EQ(label->text, "Küchn 12");
    PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Küchn 12"}));
    // The field reports once for a whole typed string, not once per character.
    EXPECT_EQ(changes, (std::vector<std::string>{"Küche", "Küch", "Küchn 12"}));

    Click({100, 20});
    PressKey(KeyCode::Backspace);
    Type("x");
    EXPECT_EQ(field->text(), "Küchn 1x");
    PressKey(KeyCode::Escape);
    EXPECT_EQ(field->text(), "Küchn 12") << "escape restores the text of the edit's start";

    Click({100, 20});
    // Unlike Escape, a press elsewhere keeps the edit, so the end report carries the shortened
    // text.
    PressKey(KeyCode::Backspace);
    Click({450, 50});
    EXPECT_FALSE(field->isFocused()) << "a press elsewhere ends the edit";
    EXPECT_EQ(ends.back(), "Küchn 1");
}

// Shortcuts ask whether the keys are a field's: while it has the focus, and in the frame in
// which Return or Escape ended the edit, whichever component asks first.
TEST_F(UiControlsTest, AFieldTakesTheKeysWhileFocusedAndInTheFrameItsEditEnds) {
    auto* field = Panel("field", canvas, 0, 0, 200, 40)->AddComponent<InputField>();
    for (KeyCode end : {KeyCode::Escape, KeyCode::Return}) {
        EXPECT_FALSE(InputField::TakesKeys());
        Click({100, 20});
        ASSERT_TRUE(field->isFocused());
        EXPECT_TRUE(InputField::TakesKeys());
        // The key is injected directly and followed by a single Step, so that the checks below
        // fall in the very frame that ends the edit. The release and the next Step then show that
        // the claim on the keys lasts no longer.
        engine::Input::InjectKey(end, true);
        Step();
        EXPECT_FALSE(field->isFocused());
        EXPECT_TRUE(InputField::TakesKeys());
        engine::Input::InjectKey(end, false);
        Step();
        EXPECT_FALSE(InputField::TakesKeys());
    }
    Click({100, 20});
    engine::DestroyImmediate(field->gameObject());
    Step();
    EXPECT_FALSE(InputField::TakesKeys()) << "a field that goes takes its focus along";
}

TEST_F(UiControlsTest, AFieldThatSelectsAllOnFocusLosesItsTextToTheFirstTypingOrBackspace) {
    auto* field = Panel("field", canvas, 0, 0, 200, 40)->AddComponent<InputField>([&](auto& f) {
        f.onFocusSelectAll = true;
    });
    for (const auto& [first, then, expected] :
         {std::tuple("Hall", "", "Hall"), std::tuple("x", "y", "xy"), std::tuple("", "z", "z")}) {
        field->SetText("Room 1");
        Click({100, 20});
        ASSERT_TRUE(field->isAllSelected());
        // An empty first stands for Backspace, which deletes the whole selection at once.
        if (*first)
            Type(first);
        else
            PressKey(KeyCode::Backspace);
        EXPECT_FALSE(field->isAllSelected());
        // The first key used up the selection, so this text is appended: "x" replaces "Room 1",
        // then "y" makes "xy".
        Type(then);
        EXPECT_EQ(field->text(), expected);
        // Ending the edit lets the next round's click focus the field anew, which is what selects
        // the text.
        PressKey(KeyCode::Return);
    }
    field->SetText("");
    Click({100, 20});
    EXPECT_FALSE(field->isAllSelected()) << "nothing to select";
}

TEST_F(UiControlsTest, DropdownOpensAListAndPickingChoosesAnOption) {
    auto* caption = Box("caption", canvas, 0, 0, 10, 10)->AddComponent<Text>();
    auto* dd = Panel("dropdown", canvas, 100, 400, 200, 40)->AddComponent<Dropdown>([&](auto& d) {
        d.captionText = Ref<Text>(caption);
        d.itemHeight = 40;
    });
    dd->AddOptions(std::vector<std::string>{"Select...", "Kitchen", "Bath"});
    std::vector<int> seen;
    dd->onValueChanged.Add([&](int v) { seen.push_back(v); });
    EXPECT_EQ(caption->text, "Select...");

    Click({200, 420});
    ASSERT_TRUE(dd->IsExpanded());
    // Rows hang from the control's lower edge at y = 400: the first covers 360 to 400, the second
    // 320 to 360.
    Click({200, 340});  // the second row, under the control
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(caption->text, "Kitchen");

    Click({200, 420});
    Click({700, 100});  // the blocker
    EXPECT_FALSE(dd->IsExpanded());
    Click({200, 420});
    Click({200, 340});  // the same option again
    // The list was opened three times, but closing it through the blocker and picking the current
    // option report nothing.
    EXPECT_EQ(seen, (std::vector<int>{1}));

    dd->SetValue(9);
    EXPECT_EQ(dd->value(), 2) << "limited to the last option";
    dd->ClearOptions();
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(caption->text, "");
}

TEST_F(UiControlsTest, ScrollViewMovesContentWithinItsView) {
    GameObject* view = Panel("view", canvas, 0, 300, 200, 200);
    view->AddComponent<RectMask2D>();
    GameObject* contentGo = Box("content", view->transform(), 0, 0, 0, 0);
    auto* content = contentGo->GetComponent<RectTransform>();
    // The content hangs from the view's top edge and is as wide as the view. A growing
    // anchoredPosition.y moves it up and brings lower rows into view.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {0, 0};
    content->sizeDelta = {0, 1000};
    // At the top the content spans y -500 to 500 on screen. The row starts 600 above its lower
    // edge and so lies at 100 to 200, under the view's 300 to 500.
    int rowClicks = 0;
    // Just below the view while the list shows its top.
    Panel("row", contentGo->transform(), 0, 600, 200, 100)
        ->AddComponent<Button>()
        ->onClick.Add([&] { ++rowClicks; });
    auto* scroll = view->AddComponent<ScrollRect>([&](ScrollRect& s) {
        s.content = Ref<RectTransform>(content);
        s.horizontal = false;
        // Without inertia the content rests where a drag leaves it, so positions can be compared
        // right away.
        s.inertia = false;
    });

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "top in view";
    Click({100, 150});
    EXPECT_EQ(rowClicks, 0) << "rows outside the view are clipped";
    // 1000 of content in a view of 200 leaves 800 to scroll. A position of 0.75 is a quarter of
    // that from the top, 200, which lifts the row to 300 to 400.
    scroll->SetVerticalNormalizedPosition(0.75f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
    Click({100, 350});
    EXPECT_EQ(rowClicks, 1);

    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800) << "bottom in view";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
    Drag({100, 400}, {100, 340});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 340) << "the content stays under the pointer";
    // The row now covers 440 to 540, so this drag starts on it. Moving down 430 from 340 would
    // overshoot the top by 90; the content stops at 0.
    Drag({100, 480}, {100, 50});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "stops at the top";
    EXPECT_EQ(rowClicks, 1) << "dragging the list is no click on the row it started on";

    // The wheel acts on the view under the pointer, so the mouse is placed over it first. Two
    // units of wheel travel move the content by 40.
    Input::InjectMousePosition({100, 400});
    Input::InjectScroll({0, -2});
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 40) << "the wheel scrolls down";
}
