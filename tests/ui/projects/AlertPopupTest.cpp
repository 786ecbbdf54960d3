/*
 * The tests cover a popup that is addressed by name. ShowAlert creates it, or fills it again if
 * one with that name is still there; a button then raises its event and starts a delayed close of
 * about half a second. Much of the file concerns that delay: further clicks must not count, and
 * showing the same alert again must cancel the pending close. Several tests run against both the
 * plain and the application's template, which are swapped in the resource registry before the
 * scene is set up.
 */
#include <functional>
#include <string>
#include <vector>

#include "../UiTestUtil.h"
#include "app/UiTemplates.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "ui/projects/AlertPopup.h"

using Corvane::Designer::AlertPopup;
using engine::GameObject;

namespace {

struct TemplateCase {
    const char* name;
    // A function rather than a finished template, so every call to Use builds a new one.
    std::function<engine::Template()> make;
};
// The popup must behave the same with the app's template and with the plain one that headless
// callers get.
const TemplateCase kTemplates[] = {
    {"plain", &AlertPopup::DefaultTemplate},
    {"app", &Tovrin::AlertPopupTemplate},
};

class AlertPopupTest : public UiTest {
  protected:
    void Use(const TemplateCase& t) {
        // Registered before the scene is set up, under the name that the popup's template is
        // looked up by. Tests call this once per case to begin again with the chosen template.
        engine::Resources::RegisterTemplate("AlertPopup", t.make());
        UiTest::SetUp();
    }
    void TearDown() override {
        UiTest::TearDown();
        // The registration is not tied to one test. Without putting the default back, later tests
        // would run with whichever template was used last.
        engine::Resources::RegisterTemplate("AlertPopup", AlertPopup::DefaultTemplate());
    }
    // Walks the popup's objects and returns the first with this name, or null. The callback
    // returns false once it has a match, which ends the search. Walk hands out const pointers,
    // hence the cast.
    static GameObject* Part(AlertPopup* popup, const std::string& name) {
        GameObject* found = nullptr;
        popup->gameObject()->Walk([&](const GameObject* go) {
            if (!found && go->name == name) found = const_cast<GameObject*>(go);
            return !found;
        });
        return found;
    }
    // Each button has a normal and a highlighted text, and both must change together. A label that
    // is not there is reported as "<missing>", so the comparison fails with a readable message
    // instead of reading through a null pointer.
    static std::vector<std::string> Labels(AlertPopup* popup, const std::string& button) {
        std::vector<std::string> out;
        for (const char* label : {"Text", "Text Highlighted"}) {
            GameObject* go = nullptr;
            Part(popup, button)->Walk([&](const GameObject* g) {
                if (!go && g->name == label) go = const_cast<GameObject*>(g);
                return !go;
            });
            out.push_back(go ? go->GetComponent<engine::ui::Text>()->text : "<missing>");
        }
        return out;
    }
    // Finds the popup by its object name, which is a fixed prefix plus the alert's name. Null
    // means that it was not shown or is already gone.
    static AlertPopup* Find(const std::string& name) {
        GameObject* go = GameObject::Find("AlertPopup_" + name);
        return go ? go->GetComponent<AlertPopup>() : nullptr;
    }
};

}  // namespace

TEST_F(AlertPopupTest, ShowsTheTextsAndTheCancelButtonOnlyWhenAsked) {
    struct Case {
        bool showCancel;
        const char* cancelText;
        bool cancelShown;
        std::vector<std::string> cancelLabels;
    };
    // The cancel text and its visibility are independent. An empty text with the button shown
    // keeps the template's "Cancel", while "No thanks!" replaces both labels.
    const Case cases[] = {
        {false, "Cancel", false, {"Cancel", "Cancel"}},
        {true, "", true, {"Cancel", "Cancel"}},
        {true, "No thanks!", true, {"No thanks!", "No thanks!"}},
    };
    for (const auto& t : kTemplates) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(t.name) + " template, cancel text '" + c.cancelText + "'");
            Use(t);
            AlertPopup* popup =
                AlertPopup::ShowAlert("q", "Title", "Body", c.showCancel, c.cancelText);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->gameObject()->name, "AlertPopup_q");
            EXPECT_EQ(popup->TitleText(), "Title");
            EXPECT_EQ(popup->ContentText(), "Body");
            EXPECT_EQ(popup->CancelShown(), c.cancelShown);
            EXPECT_EQ(Part(popup, "CancelBtn")->activeSelf(), c.cancelShown);
            EXPECT_TRUE(Part(popup, "OkBtn")->activeInHierarchy());
            EXPECT_EQ(Labels(popup, "CancelBtn"), c.cancelLabels);
            EXPECT_EQ(Labels(popup, "OkBtn"), (std::vector<std::string>{"OK", "OK"}));
            // No container was passed, so the popup has to be placed under the shared one.
            EXPECT_EQ(popup->transform()->parent()->gameObject()->name, "PopupsContainer");
        }
    }
}

TEST_F(AlertPopupTest, ButtonsRunTheirListenersOnceAndThePopupGoesHalfASecondLater) {
    for (const auto& t : kTemplates) {
        for (const char* button : {"OkBtn", "CancelBtn"}) {
            SCOPED_TRACE(std::string(t.name) + " template, " + button);
            Use(t);
            AlertPopup* popup = AlertPopup::ShowAlert("error", "Error", "Disk full", true);
            int ok = 0, cancel = 0;
            popup->OnClickOKEvent.Add([&] { ++ok; });
            popup->OnClickCancelEvent.Add([&] { ++cancel; });
            // A reference that turns false once the object is destroyed, so it can still be tested
            // after the popup is gone.
            engine::Ref<GameObject> go(popup->gameObject());
            GameObject* target = Part(popup, button);

            Click(target);
            Click(target);  // while it fades out
            // After the first click the popup is closing, so neither the second click nor this
            // direct call may count. In the Cancel case it must not raise the OK event either,
            // which leaves the counters at 0 and 1.
            popup->OnClickOk();
            const bool pressedOk = std::string(button) == "OkBtn";
            EXPECT_EQ(ok, pressedOk ? 1 : 0);
            EXPECT_EQ(cancel, pressedOk ? 0 : 1);
            EXPECT_TRUE(popup->IsClosing());

            // The first click landed on its release, two frames before the end of the clicks.
            RunFor(0.5f - 5 * kDt - 0.02f);
            EXPECT_TRUE(go) << "still fading out";
            // The wait above stops just short of the half second, allowing for the frames the
            // clicks used and a margin of 0.02 s. This one carries the time past the limit.
            RunFor(0.1f);
            EXPECT_FALSE(go);
            EXPECT_EQ(Find("error"), nullptr);
        }
    }
}

TEST_F(AlertPopupTest, ReusingANameDropsTheOldListenersAndConnectsEachButtonOnce) {
    for (const auto& t : kTemplates) {
        SCOPED_TRACE(t.name);
        Use(t);
        std::vector<std::string> log;
        AlertPopup* first = AlertPopup::ShowAlert("save", "Save", "Save now?", true, "No");
        first->OnClickOKEvent.Add([&] { log.push_back("first ok"); });
        first->OnClickCancelEvent.Add([&] { log.push_back("first cancel"); });
        Step();
        // No cancel text is passed this time, so the "No" from the first call must remain on both
        // labels.
        AlertPopup* second = AlertPopup::ShowAlert("save", "Save", "Save before leaving?", true);
        ASSERT_EQ(second, first);
        EXPECT_EQ(second->ContentText(), "Save before leaving?");
        second->OnClickOKEvent.Add([&] { log.push_back("second ok"); });
        EXPECT_EQ(Labels(second, "CancelBtn"), (std::vector<std::string>{"No", "No"}))
            << "an empty cancel text keeps the labels";

        Click(Part(second, "OkBtn"));
        // A single entry proves two things: the first caller's listeners were dropped, and filling
        // the popup a second time did not connect the button twice.
        EXPECT_EQ(log, std::vector<std::string>{"second ok"});
    }
}

TEST_F(AlertPopupTest, AnAlertShownAgainWhileItClosesStaysOpen) {
    // Retrying from the OK button (no network, try again) shows the same alert again, either
    // from the listener itself or a few frames later; the pending close must not remove it.
    struct Case {
        const char* name;
        bool fromListener;
    };
    for (const Case c : {Case{"from the OK listener", true}, Case{"a moment later", false}}) {
        SCOPED_TRACE(c.name);
        Use(kTemplates[0]);
        int retries = 0;
        // Held in a std::function and captured by reference so that the listener can call it
        // again. Each call shows the alert and adds one listener.
        std::function<void()> show = [&] {
            AlertPopup* p = AlertPopup::ShowAlert("network", "connection error", "offline");
            p->OnClickOKEvent.Add([&] {
                ++retries;
                // Here the alert is shown again while its own OK event is still being raised, so
                // the listeners are replaced during the call.
                if (c.fromListener) show();
            });
        };
        show();
        engine::Ref<AlertPopup> popup(Find("network"));
        Click(Part(popup.get(), "OkBtn"));
        EXPECT_EQ(retries, 1);
        if (!c.fromListener) {
            // Three frames are far less than the half second, so the popup is still fading when it
            // is shown again.
            Step(3);
            show();
        }
        // Longer than the closing delay. A close left over from the first click would have removed
        // the popup by now.
        RunFor(1.0f);
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->IsClosing());
        Click(Part(popup.get(), "OkBtn"));
        // Were the first listener still attached, the second click would count twice and give 3.
        EXPECT_EQ(retries, 2) << "the new listener runs once";
    }
}

TEST_F(AlertPopupTest, ClosePopupClosesOnlyThatNameAndAContainerIsHonoured) {
    Use(kTemplates[1]);
    GameObject* holder = Widget("Dialogs", root(), {0, 0}, {800, 600});
    // The last argument is the container, which takes the place of the shared one as the popup's
    // parent.
    AlertPopup* mine = AlertPopup::ShowAlert("a", "A", "a", false, "", holder->transform());
    AlertPopup* other = AlertPopup::ShowAlert("b", "B", "b");
    EXPECT_EQ(mine->transform()->parent(), holder->transform());
    engine::Ref<AlertPopup> a(mine), b(other);

    AlertPopup::ClosePopup("a");
    // Closing a name that has no popup must do nothing, and above all must leave "b" alone.
    AlertPopup::ClosePopup("missing");
    // Slightly more than the half second that closing takes, so "a" is gone while "b" must be
    // neither gone nor closing.
    RunFor(0.6f);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_FALSE(b->IsClosing());
}
