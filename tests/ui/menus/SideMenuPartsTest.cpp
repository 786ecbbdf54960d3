/*
 * Checks the small helpers around the side menu: tablet detection, canvas scaling, size copying,
 * the kept singleton object, closing on an outside tap, and the switches between the 2D and 3D
 * views. Several of them talk through static flags, hooks and instances rather than through
 * references. The fixture therefore resets the device flags and the hooks around each test, and it
 * records log messages, which some tests compare line by line. Tests that loop over cases rebuild
 * the scene themselves at the start of each round.
 */
#include <string>
#include <vector>

#include "../UiTestUtil.h"
#include "core/RCLogger.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/menus/CloseAll.h"
#include "ui/menus/CopyChildwidth.h"
#include "ui/menus/CustomCanvasScaler.h"
#include "ui/menus/DeviceTypeResolutionCheck.h"
#include "ui/menus/MyManager.h"
#include "ui/menus/UIButton.h"
#include "ui/menus/UiValidation.h"
#include "ui/menus/dontDestroy.h"

using namespace Tovrin;
using Corvane::Designer::RCLogger;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Button;

namespace {

// Holds the recorded log and puts the shared static values back, so that the order in which the
// tests run does not matter.
class SideMenuPartsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        logs.clear();
        // The callback captures this fixture, so TearDown has to remove it by its token before the
        // fixture is destroyed.
        logToken = RCLogger::OnLog.Add([this](const std::string& m, RCLogger::LogCategory,
                                              RCLogger::LogType) { logs.push_back(m); });
        DeviceTypeResolutionCheck::isTab = false;
        DeviceTypeResolutionCheck::screenDpi = 0;
    }
    void TearDown() override {
        RCLogger::OnLog.Remove(logToken);
        DeviceTypeResolutionCheck::isTab = false;
        DeviceTypeResolutionCheck::screenDpi = 0;
        // The tests set these hooks to lambdas that refer to their local variables. Left in place,
        // a later call would reach variables that no longer exist.
        MyManager::removeSelectedControlPoint = nullptr;
        UiValidation::findOpeningDrawButtons = nullptr;
        UiTest::TearDown();
    }
    // Builds a button whose toggle state is set during setup, so it starts out in that state
    // instead of being switched to it.
    UIButton* Toggle(const std::string& name, Vector2 at, bool on) {
        GameObject* go = ButtonWidget(name, root(), at);
        return go->AddComponent<UIButton>([&](UIButton& b) { b.currentStatus = on; });
    }
    std::vector<std::string> logs;
    engine::EventToken logToken = 0;
};

}  // namespace

TEST_F(SideMenuPartsTest, TheDeviceCheckCountsScreensAboveSevenInchesAsTablets) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // The pixel diagonal of 2400 x 1080 is about 2632: at 400 dpi that makes 6.58 inches, under
    // the limit of 7, and at 300 dpi 8.77, above it. Turning the screen upright changes nothing. A
    // density of 0 cannot be divided by and counts as a phone.
    const Case cases[] = {
        {2400, 1080, 400, false},  // about 6.6 inches
        {2400, 1080, 300, true},   // about 8.8 inches
        {1080, 2400, 300, true},
        {2400, 1080, 0, false},  // unknown density
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " @" +
                     std::to_string(c.dpi));
        // Only the base SetUp is repeated. The fixture's own would register a second log listener,
        // and each message would then be recorded twice.
        UiTest::SetUp();
        logs.clear();
        engine::Input::SetScreenSize(c.width, c.height);
        DeviceTypeResolutionCheck::screenDpi = c.dpi;
        // Starts with the wrong answer in each case, so the check passes only if the component
        // writes the flag, for false as well as for true.
        DeviceTypeResolutionCheck::isTab = !c.tablet;
        engine::GameObject::Create("Check")->AddComponent<DeviceTypeResolutionCheck>();
        Step();
        EXPECT_EQ(DeviceTypeResolutionCheck::isTab, c.tablet);
        EXPECT_EQ(logs, std::vector<std::string>{c.tablet ? "Device is a tablet."
                                                          : "Device is a mobile phone."});
    }
    // The formula on its own, without a scene object, against the two diagonals used above.
    EXPECT_NEAR(DeviceTypeResolutionCheck::DiagonalInches(2400, 1080, 400), 6.58f, 0.01f);
    EXPECT_NEAR(DeviceTypeResolutionCheck::DiagonalInches(2400, 1080, 300), 8.77f, 0.01f);
}

TEST_F(SideMenuPartsTest, TheCanvasScalerFollowsTheHeightOnTabletsOnly) {
    for (bool tablet : {true, false}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        UiTest::SetUp();
        logs.clear();
        // Set by hand before the scaler exists, so this test does not depend on the device check
        // having run.
        DeviceTypeResolutionCheck::isTab = tablet;
        GameObject* go = engine::ui::CreateUIObject("Scaled");
        auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
        // The ratio given here reaches the canvas scaler only on a tablet; on a phone
        // matchWidthOrHeight is expected to be 0.
        go->AddComponent<CustomCanvasScaler>([](CustomCanvasScaler& c) { c.tabRasio = 0.8f; });
        Step();
        EXPECT_EQ(scaler->matchWidthOrHeight, tablet ? 0.8f : 0.0f);
        // The whole log is compared: on a phone it ends after "checking", so an extra line fails
        // the test too.
        const std::vector<std::string> expected =
            tablet ? std::vector<std::string>{"checking", "is tab"}
                   : std::vector<std::string>{"checking"};
        EXPECT_EQ(logs, expected);
    }
}

TEST_F(SideMenuPartsTest, CopyChildwidthKeepsTheSizeOfItsFirstChildRectangle) {
    GameObject* holder = Widget("Holder", root(), {0, 0}, {10, 10});
    // This object has no rectangle, so the search has to go down through it to "Child". Looking at
    // the direct children first would find "Second" and give 20 x 20 instead of 300 x 50.
    GameObject* plain = engine::GameObject::Create("Plain", holder->transform());
    GameObject* child = Widget("Child", plain->transform(), {0, 0}, {300, 50});
    Widget("Second", holder->transform(), {0, 0}, {20, 20});
    holder->AddComponent<CopyChildwidth>();
    Step();
    auto* rt = holder->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rt->size(), Vector2(300, 50));
    // A change made after the first copy has to be picked up as well, so copying once at the start
    // is not enough.
    child->GetComponent<engine::ui::RectTransform>()->sizeDelta = {120, 80};
    Step();
    EXPECT_EQ(rt->size(), Vector2(120, 80));
}

TEST_F(SideMenuPartsTest, OnlyTheFirstDontDestroyObjectIsKept) {
    GameObject* first = engine::GameObject::Create("Music");
    first->AddComponent<dontDestroy>();
    EXPECT_EQ(first->scene()->name, "DontDestroyOnLoad");
    // The second object is gone by the time AddComponent returns, with no frame in between. It is
    // held by an engine::Ref to show this, and the component that AddComponent returns must not be
    // used.
    engine::Ref<GameObject> copy(engine::GameObject::Create("Music"));
    copy->AddComponent<dontDestroy>();
    EXPECT_FALSE(copy) << "removed at once";
    // The duplicate must not have taken over the instance before it was removed.
    EXPECT_EQ(dontDestroy::instance.get(), first->GetComponent<dontDestroy>());
}

TEST_F(SideMenuPartsTest, CloseAllClosesTheOpenPanelOnATapOutsideAndThenLetsTapsThrough) {
    int behindClicks = 0;
    // As large as the catcher and made before it, so it lies underneath and gets a tap only when
    // the catcher lets it through.
    GameObject* behind = ButtonWidget("Behind", root(), {0, 0}, {800, 600});
    behind->GetComponent<Button>()->onClick.Add([&] { ++behindClicks; });
    UIButton* panelButton = Toggle("PanelButton", {300, 250}, false);
    GameObject* catcher = Widget("CloseAll", root(), {0, 0}, {800, 600});
    catcher->AddComponent<engine::ui::Image>();
    auto* closeAll = catcher->AddComponent<CloseAll>();
    catcher->AddComponent<Button>()->onClick.Add(closeAll, &CloseAll::CloseOpenPenal);
    // This connection tells CloseAll which panel is open: switching the button on reports the
    // button itself, and a later tap switches that same button off.
    panelButton->OnEffectTrue.Add([&] { closeAll->ThisPenalOpen(panelButton); });
    EXPECT_EQ(CloseAll::instance.get(), closeAll);
    // The catcher covers the whole area, so with no panel open it must ignore taps, or nothing
    // below it could be used.
    EXPECT_FALSE(catcher->GetComponent<engine::ui::Image>()->raycastTarget);

    panelButton->itOn();
    EXPECT_TRUE(catcher->GetComponent<engine::ui::Image>()->raycastTarget);
    // The tap ends at the catcher: the panel closes and the count behind stays at 0. Closing also
    // turns the catcher's raycast off again, which the second tap at the same place relies on.
    Click(catcher);
    EXPECT_FALSE(panelButton->currentStatus);
    EXPECT_FALSE(closeAll->OpenPenal);
    EXPECT_EQ(behindClicks, 0);
    Click(catcher);
    EXPECT_EQ(behindClicks, 1) << "nothing open: the tap reaches what is behind";
    // Called with no panel open, where it has to return without using the empty OpenPenal.
    closeAll->CloseOpenPenal();
}

TEST_F(SideMenuPartsTest, MyManagerDeletesThePointSwitchesTheGridAndHidesLines) {
    GameObject* grid = engine::GameObject::Create("Grid");
    GameObject* del = ButtonWidget("Delete", root(), {0, 0});
    GameObject* controller = engine::GameObject::Create("Controller");
    // A plain Behaviour is enough, because the manager only passes the pointer on to the hook.
    auto* cpc = controller->AddComponent<engine::Behaviour>();
    std::vector<engine::Behaviour*> removedFrom;
    MyManager::removeSelectedControlPoint = [&](engine::Behaviour* c) { removedFrom.push_back(c); };
    std::vector<engine::LineRenderer*> lines;
    for (const char* n : {"Outline", "Guide"})
        lines.push_back(engine::GameObject::Create(n)->AddComponent<engine::LineRenderer>());
    auto* mesh = engine::GameObject::Create("Wall")->AddComponent<engine::MeshRenderer>();
    // The references are set in the setup callback, so they are in place before the first frame,
    // in which the manager starts up.
    auto* manager =
        engine::GameObject::Create("Manager")->AddComponent<MyManager>([&](MyManager& m) {
            m.gride = grid;
            m.deleteButton = del->GetComponent<Button>();
            m.controlPointsControllerFor2d = cpc;
        });
    EXPECT_EQ(MyManager::instance.get(), manager);
    Step();
    EXPECT_TRUE(manager->isEditMode) << "flipped at start";

    // The click has to hand exactly the configured controller to the hook, once, and then hide the
    // button, as the selected point is gone.
    Click(del);
    EXPECT_EQ(removedFrom, std::vector<engine::Behaviour*>{cpc});
    EXPECT_FALSE(del->activeSelf());

    // The camera starts in 2D. The first call goes to 3D and hides the grid (is3dCamera true, grid
    // off), the second goes back and shows it again.
    for (bool was3d : {false, true}) {
        manager->CameraChange();
        EXPECT_EQ(grid->activeSelf(), was3d);
        EXPECT_EQ(manager->is3dCamera, !was3d);
    }

    // Enabling works on the lines that DisableAllTheLine gathered, so calling it first finds
    // nothing to do.
    manager->EnableAllTheLine();
    EXPECT_TRUE(lines[0]->enabled()) << "nothing collected yet";
    manager->DisableAllTheLine();
    EXPECT_FALSE(lines[0]->enabled());
    EXPECT_FALSE(lines[1]->enabled());
    EXPECT_TRUE(mesh->enabled()) << "only polylines";
    // One of the gathered lines is destroyed while it is hidden. Enabling must skip it and still
    // reach the other one.
    engine::DestroyImmediate(lines[1]->gameObject());
    manager->EnableAllTheLine();
    EXPECT_TRUE(lines[0]->enabled());
}

TEST_F(SideMenuPartsTest, UiValidationEnablesTheButtonsOfTheActiveView) {
    // Roof, wall and draw exit start switched on, so the checks below show that a change of view
    // really turns them off.
    UIButton* roof = Toggle("Roof", {-300, 200}, true);
    UIButton* wall = Toggle("Wall", {-200, 200}, true);
    UIButton* allview = Toggle("AllView", {-100, 200}, false);
    UIButton* createCompo = Toggle("Create", {0, 200}, false);
    UIButton* exitFromDraw = Toggle("ExitDraw", {100, 200}, true);
    GameObject* display = ButtonWidget("DisplayBtn", root(), {200, 200});
    // Display buttons are found by this tag and not through a field, so without it the validation
    // would pass this button by.
    display->tag = UiValidation::kDisplayButtonTag;
    GameObject* openingDraw = ButtonWidget("OpeningDraw", root(), {300, 200});
    // The opening buttons come in through a hook, which returns the current list when the
    // validation asks for it.
    UiValidation::findOpeningDrawButtons = [&] {
        return std::vector<engine::ui::Selectable*>{openingDraw->GetComponent<Button>()};
    };
    auto* v =
        engine::GameObject::Create("Validation")->AddComponent<UiValidation>([&](UiValidation& u) {
            u.roof = roof;
            u.wall = wall;
            u.allview = allview;
            u.createCompo = createCompo;
            u.exitFromDraw = exitFromDraw;
        });
    auto interactable = [](UIButton* b) { return b->button->interactable; };

    // In 3D the view buttons can be used and creating is blocked. Draw mode is also switched off,
    // since drawing belongs to the 2D view.
    v->On3dActive();
    EXPECT_TRUE(interactable(roof) && interactable(wall) && interactable(allview));
    EXPECT_FALSE(interactable(createCompo));
    EXPECT_FALSE(exitFromDraw->currentStatus) << "leaving draw mode";
    EXPECT_TRUE(display->GetComponent<Button>()->interactable);
    EXPECT_FALSE(openingDraw->GetComponent<Button>()->interactable);

    // The reverse of the 3D rules. Roof and wall are switched off as well as locked, as they could
    // not be turned off by hand afterwards.
    v->On2dActive();
    EXPECT_FALSE(roof->currentStatus);
    EXPECT_FALSE(wall->currentStatus);
    EXPECT_FALSE(interactable(roof) || interactable(wall) || interactable(allview));
    EXPECT_TRUE(interactable(createCompo));
    EXPECT_FALSE(display->GetComponent<Button>()->interactable);
    EXPECT_TRUE(openingDraw->GetComponent<Button>()->interactable);
}

TEST_F(SideMenuPartsTest, TheComponentButtonWorksOnlyWhileThereAreComponents) {
    GameObject* holder = engine::GameObject::Create("Components");
    UIButton* displayCompo = Toggle("Display", {0, 0}, true);
    // Only these two fields are set, so the check made on each frame has to work without the view
    // buttons.
    engine::GameObject::Create("Validation")->AddComponent<UiValidation>([&](UiValidation& u) {
        u.displayCompo = displayCompo;
        u.CompoHolder = holder->transform();
    });
    // The holder has no children at this point, so the button, which started out on, has to be
    // both locked and switched off.
    Step();
    EXPECT_FALSE(displayCompo->button->interactable);
    EXPECT_FALSE(displayCompo->currentStatus) << "switched off when the last one went";
    // A single child is enough to unlock the button on the next frame.
    engine::GameObject::Create("Sofa", holder->transform());
    Step();
    EXPECT_TRUE(displayCompo->button->interactable);
}
