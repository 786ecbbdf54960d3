/*
 * The tests here check a button that switches between on and off, alone or as part of a group that
 * allows one selection. A recording effect and two event listeners per button write to one shared
 * log, so a test can compare not just what ran but in which order, even across two buttons. State
 * is checked beside the log, because some switches change the state without raising events.
 */
#include <functional>
#include <string>
#include <vector>

#include "../UiTestUtil.h"
#include "ui/menus/PenalBehave.h"
#include "ui/menus/ToggleGp.h"
#include "ui/menus/UIButton.h"

using engine::GameObject;
using Tovrin::PenalBehave;
using Tovrin::ToggleGp;
using Tovrin::UIButton;

namespace {

// Shared by every button in a test, which keeps the order between buttons visible. SetUp empties
// it, so entries do not carry over from one test to the next.
std::vector<std::string> effectLog;

// Records its switches instead of animating.
class RecordingEffect : public PenalBehave {
  public:
    std::string label;
    void OnStatusTrue() override { effectLog.push_back(label + " effect on"); }
    void OnStatusFalse() override { effectLog.push_back(label + " effect off"); }
};

class UIButtonTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        effectLog.clear();
    }
    UIButton* MakeButton(const std::string& label, engine::Transform* parent, float x, bool on) {
        GameObject* go = ButtonWidget(label, parent, {x, 0});
        // The effect is created before the button because the button's list of affected parts
        // needs a pointer to it.
        auto* effect =
            go->AddComponent<RecordingEffect>([&](RecordingEffect& e) { e.label = label; });
        auto* b = go->AddComponent<UIButton>([&](UIButton& u) {
            u.currentStatus = on;
            u.allEffectedUI.emplace_back(effect);
        });
        // The listeners are attached after the button has been added, so events raised while it is
        // being added would not be logged.
        b->OnEffectTrue.Add([label] { effectLog.push_back(label + " event on"); });
        b->OnEffectOff.Add([label] { effectLog.push_back(label + " event off"); });
        return b;
    }
};

}  // namespace

TEST_F(UIButtonTest, GroupedButtonsActAsRadioButtons) {
    struct Case {
        const char* name;
        std::function<void(UIButton* a, UIButton* b)> before;
        char clicked;
        std::vector<std::string> log;
        bool aOn, bOn;
        char selected;
    };
    // Switching to B turns B on before A goes off. In the last case A is off but still the group's
    // selection, so a click makes it both the new and the previous choice: it goes on, then off,
    // and both buttons end up off while A stays selected.
    const Case cases[] = {
        {"the selected button that is on", [](UIButton*, UIButton*) {}, 'A', {}, true, false, 'A'},
        {"another button",
         [](UIButton*, UIButton*) {},
         'B',
         {"B effect on", "B event on", "A effect off", "A event off"},
         false,
         true,
         'B'},
        {"the selected button after code switched it off",
         [](UIButton* a, UIButton*) { a->itOff(); },
         'A',
         {"A effect on", "A event on", "A effect off", "A event off"},
         false,
         false,
         'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs again for each case, so that every row of the table starts with an empty log and
        // its own buttons.
        SetUp();
        GameObject* group = Widget("Group", root(), {0, 0}, {400, 100});
        auto* tg = group->AddComponent<ToggleGp>();
        // A and B sit 200 units apart so that a click lands on one of them only. A starts on,
        // which makes it the group's selection before any click.
        UIButton* a = MakeButton("A", group->transform(), -100, true);
        // One level deeper: the group is found on the grandparent.
        GameObject* row = Widget("Row", group->transform(), {0, 0}, {400, 100});
        UIButton* b = MakeButton("B", row->transform(), 100, false);
        ASSERT_EQ(b->tg.get(), tg);
        ASSERT_EQ(tg->SelectedButton.get(), a) << "the button that starts on is selected";
        c.before(a, b);
        // Drops what building the buttons and the preparation step logged; the itOff call in the
        // last case would otherwise appear in the comparison.
        effectLog.clear();

        Click((c.clicked == 'A' ? a : b)->gameObject());
        EXPECT_EQ(effectLog, c.log);
        EXPECT_EQ(a->currentStatus, c.aOn);
        EXPECT_EQ(b->currentStatus, c.bOn);
        EXPECT_EQ(tg->SelectedButton.get(), c.selected == 'A' ? a : b);
    }
}

TEST_F(UIButtonTest, AButtonWithoutAGroupSwitchesOnEveryClick) {
    UIButton* solo = MakeButton("S", root(), 0, false);
    EXPECT_EQ(solo->tg.get(), nullptr);
    for (bool expected : {true, false, true}) {
        Click(solo->gameObject());
        EXPECT_EQ(solo->currentStatus, expected);
    }
    // Three clicks starting from off give on, off, on. Each adds two entries, with the effect
    // ahead of the event.
    EXPECT_EQ(effectLog, (std::vector<std::string>{"S effect on", "S event on", "S effect off",
                                                   "S event off", "S effect on", "S event on"}));
}

TEST_F(UIButtonTest, OnOffSetsTheStateAndTheInteractivityTogether) {
    for (bool startOn : {false, true}) {
        // All four pairs of start state and argument are tried. Even when the button already has
        // the requested state, the last log entry must be the event for that state.
        for (bool b : {false, true}) {
            SCOPED_TRACE(std::string(startOn ? "on" : "off") + " -> onOff(" +
                         (b ? "true" : "false") + ")");
            SetUp();
            UIButton* button = MakeButton("X", root(), 0, startOn);
            button->onOff(b);
            EXPECT_EQ(button->currentStatus, b);
            EXPECT_EQ(button->button->interactable, b);
            EXPECT_EQ(effectLog.back(), b ? "X event on" : "X event off");
        }
    }
}

TEST_F(UIButtonTest, EffectOnlySwitchesRaiseNoEvents) {
    UIButton* button = MakeButton("E", root(), 0, false);
    // This pair changes currentStatus and runs the effects just as a normal switch does, but
    // leaves OnEffectTrue and OnEffectOff silent, so the log holds two entries instead of four.
    button->itOnEffect();
    EXPECT_TRUE(button->currentStatus);
    button->itOffEffect();
    EXPECT_FALSE(button->currentStatus);
    EXPECT_EQ(effectLog, (std::vector<std::string>{"E effect on", "E effect off"}));
}
