/*
 * Tests the popup family on a simulated 800 x 600 screen: static popups with a dimmed background,
 * floating ones that follow a target, the help popup and the feedback overlay. Fixtures build the
 * widget trees by hand and wire them in the callback given to AddComponent. Tests then act through
 * injected mouse input, direct calls or editor events, and read back visibility, position and
 * callback logs. Tests that loop over cases set the scene up again for each case, and the Make
 * functions then point the fixture's members at the new widgets.
 */
#include <optional>
#include <string>
#include <vector>

#include "../UiTestUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "ui/projects/BaseFloatingPopup.h"
#include "ui/projects/BaseStaticPopup.h"
#include "ui/projects/HelpPopup.h"
#include "ui/projects/RequestFeedback.h"

using namespace Corvane::Designer;
using Corvane::Events::GameEditorEvents;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::RectTransform;

namespace {

// Fixture for popups with a background, a panel and a close button. MakePopup is a template so
// that derived popup types, such as the help popup, can be tested on the same widget tree.
class BaseStaticPopupTest : public UiTest {
  protected:
    // A popup over the whole screen: a dimmed background with a button, a panel and a close
    // button inside the panel.
    template <class T = BaseStaticPopup>
    T* MakePopup(bool clickBgToClose) {
        GameObject* go = Widget("Popup", root(), {0, 0}, {800, 600});
        bg = ButtonWidget("Bg", go->transform(), {0, 0}, {800, 600});
        content = Widget("Content", go->transform(), {0, 0}, {300, 200});
        close = ButtonWidget("Close", content->transform(), {100, 70}, {60, 40});
        return go->AddComponent<T>([&](T& p) {
            p.contentGo = content;
            p.bgGo = bg;
            p.closeBtn = close->GetComponent<Button>();
            p.clickBgToClosePopup = clickBgToClose;
        });
    }
    GameObject *bg = nullptr, *content = nullptr, *close = nullptr;
};

}  // namespace

TEST_F(BaseStaticPopupTest, StartsHiddenAndToggleFlipsIt) {
    auto* popup = MakePopup(false);
    EXPECT_FALSE(popup->shown);
    EXPECT_FALSE(content->activeSelf());
    for (bool expected : {true, false, true}) {
        popup->Toggle();
        EXPECT_EQ(popup->shown, expected);
        EXPECT_EQ(content->activeSelf(), expected);
        // The background takes pointer hits only while the popup is shown; otherwise the invisible
        // full-screen image would swallow taps meant for the widgets beneath it.
        EXPECT_EQ(bg->GetComponent<engine::ui::Image>()->raycastTarget, expected);
    }
}

TEST_F(BaseStaticPopupTest, TheBackgroundClosesAtOnceButNotOnThePressThatOpenedIt) {
    for (bool clickBgToClose : {true, false}) {
        SCOPED_TRACE(clickBgToClose ? "closing background" : "plain background");
        UiTest::SetUp();
        auto* popup = MakePopup(clickBgToClose);
        Step();
        // The opening press comes before the popup shows; its release lands on the background.
        MoveMouse(CenterOnScreen(bg));
        engine::Input::InjectMouseButton(0, true);
        Step();
        // The popup is shown between press and release, so the background receives only the second
        // half of the tap. Closing on a bare release would hide the popup as soon as it was
        // opened.
        popup->Show();
        engine::Input::InjectMouseButton(0, false);
        Step();
        EXPECT_TRUE(popup->shown) << "the tap that opened it does not close it";

        // A tap while the dim still fades in closes it.
        Step(2);
        // Only a few frames have passed since Show, and the colour has not reached its final
        // value. This proves that the next click arrives during the fade and that closing does not
        // wait for it.
        auto* image = bg->GetComponent<engine::ui::Image>();
        EXPECT_NE(image->color, popup->openBgColor) << "still fading in";
        Click(bg);
        EXPECT_EQ(popup->shown, !clickBgToClose);
    }
}

TEST_F(BaseStaticPopupTest, TheCloseButtonHides) {
    auto* popup = MakePopup(false);
    Step();
    popup->Show();
    Step();
    Click(close);
    EXPECT_FALSE(popup->shown);
    EXPECT_FALSE(content->activeSelf());
}

namespace {

class BaseFloatingPopupTest : public UiTest {
  protected:
    // The canvas covers the 800 x 600 screen with its pivot in the middle; the panel is placed by
    // its lower-left corner.
    BaseFloatingPopup* MakePopup(Vector2 panelSize) {
        GameObject* go = Widget("Floating", root(), {0, 0}, {800, 600});
        go->GetComponent<RectTransform>()->StretchToParent();
        panel = Widget("Panel", go->transform(), {5, 5}, panelSize);
        panel->GetComponent<RectTransform>()->pivot = {0, 0};
        return go->AddComponent<BaseFloatingPopup>(
            [&](BaseFloatingPopup& p) { p.contentGo = panel; });
    }
    Vector2 PanelPosition() const { return panel->GetComponent<RectTransform>()->anchoredPosition; }
    GameObject* panel = nullptr;
};

}  // namespace

TEST_F(BaseFloatingPopupTest, FollowsItsTargetAndStaysTenUnitsInsideItsParent) {
    struct Case {
        const char* name;
        Vector2 panelSize;
        std::optional<engine::Vector3> targetObject;
        engine::Vector3 targetPosition;
        bool moveWithMouse;
        std::optional<Vector2> screen;
        Vector2 placed;
    };
    // Screen points become canvas units by subtracting half the screen: (100, 100) gives (100 -
    // 400, 100 - 300) = (-300, -200). The panel is then kept 10 units inside the edges at
    // -400..400 and -300..300. Near the right edge, 790 gives 390, but a 200 wide panel may start
    // no further than 390 - 200 = 190. A zero position with no object and no mouse following means
    // there is no target: nothing is returned and the panel stays put.
    const Case cases[] = {
        {"nothing to follow", {200, 100}, {}, {0, 0, 0}, false, {}, {5, 5}},
        {"the pointer", {200, 100}, {}, {0, 0, 0}, true, Vector2{100, 100}, {-300, -200}},
        {"a position", {200, 100}, {}, {400, 300, 0}, false, Vector2{400, 300}, {0, 0}},
        {"an object wins over a position",
         {200, 100},
         engine::Vector3{500, 350, 2},
         {400, 300, 0},
         false,
         Vector2{500, 350},
         {100, 50}},
        {"near the right edge", {200, 100}, {}, {790, 300, 0}, false, Vector2{790, 300}, {190, 0}},
        {"near the left edge", {200, 100}, {}, {2, 300, 0}, false, Vector2{2, 300}, {-390, 0}},
        {"near the bottom", {200, 100}, {}, {400, 3, 0}, false, Vector2{400, 3}, {0, -290}},
        {"near the top", {200, 100}, {}, {400, 590, 0}, false, Vector2{400, 590}, {0, 190}},
        // Bigger than its parent: left and top rules come later and win.
        {"too big", {900, 700}, {}, {5, 5, 0}, false, Vector2{5, 5}, {-390, -410}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTest::SetUp();
        auto* popup = MakePopup(c.panelSize);
        popup->moveWithMouse = c.moveWithMouse;
        popup->currentTargetPosition = c.targetPosition;
        if (c.targetObject) {
            GameObject* target = GameObject::Create("Target");
            target->transform()->SetPosition(*c.targetObject);
            popup->SetCurrentTarget(target->transform());
        }
        // The pointer is moved in every case, so the cases that do not follow it also prove that
        // it is ignored.
        MoveMouse({100, 100});
        EXPECT_EQ(popup->MovePopup(), c.screen);
        EXPECT_EQ(PanelPosition(), c.placed);
    }
}

// With a main camera present, the target position is a world point, not a screen point. The camera
// looks at the screen's middle, so (100, 50) shows at (400 + 100, 300 + 50) = (500, 350), which is
// (100, 50) again in canvas units.
TEST_F(BaseFloatingPopupTest, AWorldTargetIsPlacedWhereTheMainCameraShowsIt) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<engine::Camera>([](engine::Camera& c) {
        c.orthographic = true;
        c.orthographicSize = 300;  // one world unit per pixel on the 600 pixel high screen
    });
    auto* popup = MakePopup({200, 100});
    popup->currentTargetPosition = {100, 50, 0};
    EXPECT_EQ(popup->MovePopup(), Vector2(500, 350));
    EXPECT_EQ(PanelPosition(), Vector2(100, 50));
}

TEST_F(BaseFloatingPopupTest, MovesEveryFrameOnlyWhileShown) {
    auto* popup = MakePopup({200, 100});
    popup->moveWithMouse = true;
    MoveMouse({100, 100});
    EXPECT_EQ(PanelPosition(), Vector2(5, 5)) << "hidden";
    popup->Show();
    // MovePopup is not called here, so the move comes from the popup's own frame update: (150 -
    // 400, 120 - 300) = (-250, -180). After Hide the panel keeps this place.
    MoveMouse({150, 120});
    EXPECT_EQ(PanelPosition(), Vector2(-250, -180));
    popup->Hide();
    MoveMouse({400, 300});
    EXPECT_EQ(PanelPosition(), Vector2(-250, -180));
}

namespace {
class HelpPopupTest : public BaseStaticPopupTest {};
}  // namespace

TEST_F(HelpPopupTest, TogglesOnTheHelpActionOnlyAndUnsubscribesWhenDestroyed) {
    auto* help = MakePopup<HelpPopup>(true);
    // The steps run in order on one popup: Help shows it, another action leaves it shown, and a
    // second Help hides it.
    const std::pair<GameEditorEvents::Action, bool> steps[] = {
        {GameEditorEvents::Action::Help, true},
        {GameEditorEvents::Action::ToggleRoof, true},
        {GameEditorEvents::Action::Help, false},
    };
    for (auto [action, shown] : steps) {
        GameEditorEvents::OnRequestButtonAction.Invoke(action, true);
        EXPECT_EQ(help->shown, shown);
    }
    // Immediate destruction lets the subscriber count be checked without running a frame. The
    // event is static and outlives the popup, so a subscription left behind would be called on a
    // destroyed object by the Invoke below.
    engine::DestroyImmediate(help->gameObject());
    EXPECT_EQ(GameEditorEvents::OnRequestButtonAction.SubscriberCount(), 0);
    GameEditorEvents::OnRequestButtonAction.Invoke(GameEditorEvents::Action::Help, true);
}

namespace {

// Members are public because the case table takes pointers to them through this class's name,
// which the classes generated by TEST_F could not do with protected members.
class RequestFeedbackTest : public UiTest {
  public:
    RequestFeedback* MakeOverlay(const std::string& name = "Feedback") {
        // The overlay is placed off centre on purpose: the first test expects it to have moved
        // itself to (0, 0).
        GameObject* go = Widget(name, root(), {20, 20}, {800, 600});
        spinner = Widget("LoadingImage", go->transform(), {0, 0}, {64, 64});
        GameObject* message = Widget("Message", go->transform(), {0, 0}, {400, 300});
        okButton = ButtonWidget("OK", message->transform(), {0, -100});
        GameObject* prompt = Widget("Prompt", go->transform(), {0, 0}, {400, 300});
        promptOk = ButtonWidget("Yes", prompt->transform(), {100, -100});
        promptCancel = ButtonWidget("No", prompt->transform(), {-100, -100});
        auto label = [](GameObject* parent, const char* n) {
            return Widget(n, parent->transform(), {0, 100}, {300, 40})
                ->AddComponent<engine::ui::Text>();
        };
        auto* title = label(message, "Title");
        auto* promptTitle = label(prompt, "PromptTitle");
        auto* yesText = label(promptOk, "YesText");
        // The message and prompt panels are not wired here, yet the tests read them from the
        // overlay, so it has to find them among its children.
        return go->AddComponent<RequestFeedback>([&](RequestFeedback& f) {
            f.messageTitle = title;
            f.messageButton = okButton->GetComponent<Button>();
            f.promptMessageTitle = promptTitle;
            f.promptOkBtn = promptOk->GetComponent<Button>();
            f.promptOkBtnTxt = yesText;
            f.promptCancelBtn = promptCancel->GetComponent<Button>();
        });
    }
    static float SpinnerAngle(GameObject* g) { return g->transform()->localEulerAngles().z; }
    GameObject *spinner = nullptr, *okButton = nullptr, *promptOk = nullptr,
               *promptCancel = nullptr;
};

}  // namespace

TEST_F(RequestFeedbackTest, OneOverlayPerSceneAndNoneIsHarmless) {
    RequestFeedback::ShowLoading(true);
    auto* first = MakeOverlay();
    EXPECT_EQ(RequestFeedback::instance.get(), first);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "hidden at creation";
    EXPECT_FALSE(first->message->gameObject()->activeSelf());
    EXPECT_EQ(first->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, 0));

    auto* second = MakeOverlay("Second");
    // The reference turns false once its object is destroyed, so the duplicate can be checked
    // after the frame without touching a dead pointer.
    engine::Ref<RequestFeedback> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(RequestFeedback::instance.get(), first);
}

TEST_F(RequestFeedbackTest, TheSpinnerTurnsAnEighthEveryTenthOfASecondWhileLoading) {
    auto* overlay = MakeOverlay();
    RequestFeedback::ShowLoading(true);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_FALSE(overlay->prompt->gameObject()->activeSelf());
    // Each turn subtracts 45 degrees, so two turns take the angle from 0 to -90, read back as 270.
    engine::Application::StepFrames(5, 0.05f);  // 0.25 s: two turns
    EXPECT_NEAR(SpinnerAngle(spinner), 270.0f, 1e-3f);
    RequestFeedback::ShowLoading(false);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    RequestFeedback::ShowLoading(true);
    // Hiding keeps the angle, and 0.12 s is enough for one more turn: 270 - 45 = 225. A spinner
    // routine left over from the first showing would turn it further.
    engine::Application::StepFrames(2, 0.06f);
    EXPECT_NEAR(SpinnerAngle(spinner), 225.0f, 1e-3f) << "one spinner, not two";
}

TEST_F(RequestFeedbackTest, EachButtonRunsItsOwnCallbackOnce) {
    struct Case {
        const char* name;
        bool prompt;
        // A pointer to the fixture's member, not to a button, because the buttons are created anew
        // by MakeOverlay after this table is built.
        GameObject* RequestFeedbackTest::*button;
        void (RequestFeedback::*handler)();
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"message OK", false, &RequestFeedbackTest::okButton, &RequestFeedback::OnClickOK, {"ok"}},
        {"prompt OK",
         true,
         &RequestFeedbackTest::promptOk,
         &RequestFeedback::OnClickPromptOK,
         {"ok"}},
        {"prompt cancel",
         true,
         &RequestFeedbackTest::promptCancel,
         &RequestFeedback::OnClickPromptCancel,
         {"cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTest::SetUp();
        auto* overlay = MakeOverlay();
        std::vector<std::string> log;
        if (c.prompt) {
            overlay->ShowPrompt(
                true, "Delete?", "It cannot be undone.", "YES", "NO", [&] { log.push_back("ok"); },
                [&] { log.push_back("cancel"); });
            EXPECT_EQ(overlay->promptMessageTitle->text, "Delete?");
            EXPECT_EQ(overlay->promptOkBtnTxt->text, "YES");
        } else {
            overlay->ShowMessage(true, "Saved", "All good.", [&] { log.push_back("ok"); });
            EXPECT_EQ(overlay->messageTitle->text, "Saved");
        }
        EXPECT_TRUE(overlay->gameObject()->activeSelf());
        Click(this->*c.button);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(overlay->gameObject()->activeSelf());
        (overlay->*c.handler)();
        EXPECT_EQ(log, c.log) << "a callback is forgotten once run";
    }
}

// The overlay has to hide itself and let go of the stored callback before running it. Done
// afterwards, either step would undo the second message, which is set up from inside the first
// one's callback.
TEST_F(RequestFeedbackTest, AMessageShownFromACallbackKeepsItsOwnCallback) {
    auto* overlay = MakeOverlay();
    std::vector<std::string> log;
    overlay->ShowMessage(true, "Step 1", "", [&] {
        log.push_back("first");
        overlay->ShowMessage(true, "Step 2", "", [&] { log.push_back("second"); });
    });
    Click(okButton);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_EQ(overlay->messageTitle->text, "Step 2");
    Click(okButton);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}
