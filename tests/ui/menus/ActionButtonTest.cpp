/*
 * Checks which requests the plain and the two-state action buttons send when clicked, and that
 * export buttons hide themselves. The fixture listens to the editor's and the camera's request
 * events and writes both into one log of short texts, so a single comparison covers the action,
 * its flag and the order across the two events. Take hands the log over and empties it, which lets
 * each click be checked on its own.
 */
#include <string>
#include <vector>

#include "../UiTestUtil.h"
#include "ui/menus/ActionButton.h"
#include "ui/menus/CameraEvents.h"
#include "ui/menus/MyActionButton.h"
#include "ui/menus/UIButton.h"

using Corvane::Designer::Cameras::CameraEvents;
using Corvane::Designer::UI::ActionButton;
using Corvane::Events::GameEditorEvents;
using engine::GameObject;
using Tovrin::MyActionButton;
using Tovrin::UIButton;
using Action = GameEditorEvents::Action;
using CamAction = CameraEvents::CameraAction;

namespace {

class ActionButtonTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The base fixture clears only the editor's events, so the camera's event is cleared here
        // and in TearDown; a listener left over would hold a pointer to a fixture that is gone.
        CameraEvents::OnRequestButtonAction.Clear();
        log.clear();
        // Added after the base SetUp, which clears the editor's listeners.
        GameEditorEvents::OnRequestButtonAction.Add([this](Action a, bool active) {
            // An entry is the source, the action's enum value and the flag, as in "edit 5 true".
            log.push_back("edit " + std::to_string(static_cast<int>(a)) + " " +
                          (active ? "true" : "false"));
        });
        CameraEvents::OnRequestButtonAction.Add([this](CamAction a, bool active) {
            log.push_back("camera " + std::to_string(static_cast<int>(a)) + " " +
                          (active ? "true" : "false"));
        });
    }
    void TearDown() override {
        CameraEvents::OnRequestButtonAction.Clear();
        UiTest::TearDown();
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(ActionButtonTest, ATwoStateActionButtonRaisesItsActionWithTrueOnBothSwitches) {
    struct Case {
        const char* name;
        bool generic, camera;
        Log on, off;
    };
    // The generic action comes with true on both switches, the camera action only on switching on.
    // When both are set, the generic one comes first.
    const Case cases[] = {
        {"ToggleRoof", true, false, {"edit 5 true"}, {"edit 5 true"}},
        {"reset camera", false, true, {"camera 3 true"}, {}},
        {"both", true, true, {"edit 5 true", "camera 3 true"}, {"edit 5 true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each case to start from a new canvas and an unpressed button, with the old
        // listeners cleared so that no request is logged twice.
        SetUp();
        GameObject* go = ButtonWidget("Roof", root(), {0, 0});
        go->AddComponent<UIButton>();
        go->AddComponent<MyActionButton>([&](MyActionButton& b) {
            b.genericAction = c.generic;
            b.action = Action::ToggleRoof;
            b.cameraAction = c.camera;
            b.camAction = CamAction::ResetCamera;
        });
        Click(go);
        EXPECT_EQ(Take(), c.on) << "switched on";
        Click(go);
        EXPECT_EQ(Take(), c.off) << "switched off";
    }
}

TEST_F(ActionButtonTest, APlainActionButtonRaisesBothKindsOnEveryClick) {
    GameObject* go = ButtonWidget("Help", root(), {0, 0});
    go->AddComponent<ActionButton>([](ActionButton& b) {
        b.genericAction = true;
        b.action = Action::Help;
        b.cameraAction = true;
        b.camAction = CamAction::Help;
    });
    // The second click must repeat the first one's requests; a plain button has no off state.
    for (int i = 0; i < 2; ++i) {
        Click(go);
        EXPECT_EQ(Take(), (Log{"edit 0 true", "camera 2 true"}));
    }
}

TEST_F(ActionButtonTest, ExportButtonsHideThemselvesAtStart) {
    for (bool generic : {true, false}) {
        SCOPED_TRACE(generic ? "export action" : "export set but not raised");
        SetUp();
        GameObject* plain = ButtonWidget("Export", root(), {0, 0});
        plain->AddComponent<ActionButton>([&](ActionButton& b) {
            b.genericAction = generic;
            b.action = Action::ExportFBX;
        });
        GameObject* twoState = ButtonWidget("Export2", root(), {0, 100});
        twoState->AddComponent<UIButton>();
        twoState->AddComponent<MyActionButton>([&](MyActionButton& b) {
            b.genericAction = generic;
            b.action = Action::ExportFBX;
        });
        // The buttons hide in their first frame, not when they are created. With genericAction off
        // the export action is never raised, so the button stays visible.
        Step();
        EXPECT_EQ(plain->activeSelf(), !generic);
        EXPECT_EQ(twoState->activeSelf(), !generic);
    }
}
