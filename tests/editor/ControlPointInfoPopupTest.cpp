/*
 * Drives the shipped popup through simulated clicks and checks what it opens for, where its panel
 * sits and what its trash button removes. The fixture hangs the popup on a canvas and gives the
 * room four corners. Tests then open it with a right click on the plan, which depends on static
 * hooks in ControlPointsController, or call Show directly. DeleteCurrentPoint acts on the current
 * target: a point goes at once, a menu entry goes after a confirmation, and with neither the popup
 * just closes. Injected input is read when a frame runs, so a Step stands between a click and its
 * checks.
 */
#include <string>
#include <vector>

#include "EditorTestScene.h"
#include "app/EditorTemplates.h"
#include "app/UiTemplates.h"
#include "core/RCLogger.h"
#include "editor/ControlPointInfoPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/UIBaseItem.h"
#include "ui/projects/AlertPopup.h"

namespace editortest {
namespace {

using Corvane::Designer::AlertPopup;
using Corvane::Designer::ControlPointInfoPopup;
using Corvane::Designer::RCLogger;
using Corvane::Designer::UIBaseItem;
using engine::ui::RectTransform;

// The plan scene with the shipped popup on an overlay canvas and a 4 x 3 room in draw mode.
class ControlPointInfoPopupTest : public EditorScene {
  protected:
    // The base SetUp runs first because it supplies the room. The canvas must exist before the
    // popup, which is instantiated as its child, and the closing Step runs one frame with the
    // corners in place before a test begins.
    void SetUp() override {
        EditorScene::SetUp();
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto* canvas = engine::ui::CreateUIObject("Canvas")->AddComponent<engine::ui::Canvas>();
        GameObject* go =
            engine::Instantiate(Tovrin::ControlPointInfoPopupTemplate(), canvas->transform());
        // These are borrowed pointers into the instantiated popup, so a test that destroys the
        // popup must not use them afterwards.
        popup = go->GetComponent<ControlPointInfoPopup>();
        content = popup->contentGo.get();
        trash = popup->trashBtn->gameObject();
        Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
        Step();
    }

    // The centre is in the same screen coordinates that InjectMousePosition takes, so it can be
    // passed on unchanged.
    Vector2 ScreenCenterOf(const GameObject* go) const {
        return go->GetComponent<RectTransform>()->ScreenRect().center();
    }
    // A press and release over an interface element, one frame each.
    void ClickOn(const GameObject* go) {
        Input::InjectMousePosition(ScreenCenterOf(go));
        Input::InjectMouseButton(0, true);
        Step();
        Input::InjectMouseButton(0, false);
        Step();
    }
    // The minimum corner is the one the popup pins to its target, so tests compare it with
    // Screen(x, z) of that target, to within one pixel.
    Vector2 PanelCorner() const {
        return content->GetComponent<RectTransform>()->ScreenRect().min();
    }

    ControlPointInfoPopup* popup = nullptr;
    GameObject* content = nullptr;
    GameObject* trash = nullptr;
};

// The hooks are static and outlive any one scene object, so the popup has to clear them when it is
// destroyed; otherwise the next right click would call into a dead object.
TEST_F(ControlPointInfoPopupTest, StartsHiddenAndAnswersTheControllersHooks) {
    EXPECT_EQ(ControlPointInfoPopup::Instance.get(), popup);
    EXPECT_FALSE(content->activeSelf());
    ASSERT_TRUE(ControlPointsController::showPointInfoPopup);
    ASSERT_TRUE(ControlPointsController::showAreaInfoPopup);
    ASSERT_TRUE(ControlPointsController::hideInfoPopup);

    // The destroy is followed by a frame before the checks, so they do not depend on it taking
    // effect immediately.
    engine::Destroy(popup->gameObject());
    Step();
    EXPECT_FALSE(ControlPointInfoPopup::Instance);
    EXPECT_FALSE(ControlPointsController::showPointInfoPopup);
    EXPECT_FALSE(ControlPointsController::showAreaInfoPopup);
    EXPECT_FALSE(ControlPointsController::hideInfoPopup);
    Click(4.0f, 0.0f, 1);  // no popup to open: nothing breaks
}

// Follows one point through opening, moving and deletion. Corner 3 lies at (0, 0, 3), which is
// where the click lands.
TEST_F(ControlPointInfoPopupTest, ARightClickOnAPointOpensItOverThePointAndTrashDeletesIt) {
    std::vector<std::string> logged;
    auto token = RCLogger::OnLog.Add([&](const std::string& m, RCLogger::LogCategory,
                                         RCLogger::LogType) { logged.push_back(m); });
    EventProbe probe(room);
    ControlPoint* corner = room->GetPointsList()[3];

    Click(0.0f, 3.0f, 1);
    ASSERT_TRUE(popup->shown);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(trash->activeInHierarchy());
    EXPECT_EQ(popup->currentControlPoint.get(), corner);
    // Listening ends here so that the log covers just the opening click, which must write exactly
    // one message.
    RCLogger::OnLog.Remove(token);
    EXPECT_EQ(logged, std::vector<std::string>{"ControlPointInfoPopup Show"});
    const Vector2 at = Screen(0.0f, 3.0f);
    EXPECT_NEAR(PanelCorner().x, at.x, 1.0f);
    EXPECT_NEAR(PanelCorner().y, at.y, 1.0f);

    // The panel follows its point.
    corner->transform()->SetPosition({1.0f, 0.0f, 2.0f});
    Step();
    EXPECT_NEAR(PanelCorner().x, Screen(1.0f, 2.0f).x, 1.0f);
    EXPECT_NEAR(PanelCorner().y, Screen(1.0f, 2.0f).y, 1.0f);

    // The count is taken after the move, so the difference of one belongs to the deletion alone.
    const size_t changesBefore = probe.changedAt.size();
    ClickOn(trash);
    EXPECT_FALSE(popup->shown);
    EXPECT_FALSE(content->activeSelf());
    auto left = Positions(room);
    ASSERT_EQ(left.size(), 3u);
    ExpectNear(left[2], {4, 0, 3});
    EXPECT_EQ(probe.changedAt.size(), changesBefore + 1);
    // With (0, 0, 3) gone, the wall that ends at the first point comes from (4, 0, 3), and its
    // length is sqrt(16 + 9) = 5.
    EXPECT_EQ(LabelOf(room->GetPointsList()[0]), "5.00m");
    EXPECT_EQ(room->lr->positionCount(), 4);
}

// Opens over a point first so that currentControlPoint is set; the later opening for the area must
// clear it, or the trash would delete a corner the user did not pick.
TEST_F(ControlPointInfoPopupTest, OpenedForAnAreaItsTrashDeletesNoPoint) {
    Click(4.0f, 0.0f, 1);
    ASSERT_EQ(popup->currentControlPoint.get(), room->GetPointsList()[1]);
    popup->Hide();
    room->SetIsDrawing(false);  // an item's own popup opens only when it is not being drawn
    Step();

    // The middle of the 4 x 3 room is well away from its corners, so the click picks the area and
    // not a point.
    Click(2.0f, 1.5f, 1);
    ASSERT_TRUE(popup->shown);
    EXPECT_FALSE(popup->currentControlPoint);
    EXPECT_EQ(popup->currentCPC.get(), room);
    EXPECT_FALSE(popup->CurrentTarget());
    EXPECT_NEAR(PanelCorner().x, Screen(2.0f, 1.5f).x, 1.0f);
    EXPECT_NEAR(PanelCorner().y, Screen(2.0f, 1.5f).y, 1.0f);

    // No menu entry holds this room: there is nothing the trash could delete.
    EXPECT_FALSE(trash->activeSelf());
    // The hidden button cannot be clicked, so the method is called directly to show that it closes
    // the popup and leaves the four corners alone.
    popup->DeleteCurrentPoint();
    EXPECT_FALSE(popup->shown);
    EXPECT_EQ(Positions(room).size(), 4u);
}

// Inside an item the popup is titled with the item's name, and its trash asks before the item
// goes, as the entry's own delete button does; over a point it is a corner again.
TEST_F(ControlPointInfoPopupTest, OpenedForAnItemItIsNamedAfterItAndDeletesItOnceConfirmed) {
    Tovrin::RegisterUiTemplates();
    // The entry's cpc is what links it to the room: the popup can now find a name to show and an
    // item to delete.
    auto* entry = GameObject::Create("Entry")->AddComponent<UIBaseItem>([&](UIBaseItem& e) {
        e.cpc = room;
        e.nameInputText = engine::ui::CreateUIObject("Name")->AddComponent<engine::ui::Text>();
    });
    auto* title = popup->titleTxt.get();
    ASSERT_TRUE(title);
    struct Row {
        const char* name;
        const char* title;
    };
    // An entry with an empty name falls back to the title "Room", so the popup never opens
    // untitled here.
    for (const Row& row : {Row{"Kitchen", "Kitchen"}, Row{"", "Room"}}) {
        entry->SetName(row.name);
        popup->Show(room, {2.0f, 0.0f, 1.5f}, true);
        EXPECT_EQ(title->text, row.title);
        EXPECT_TRUE(trash->activeSelf());
    }
    // The point belongs to the same named room, yet the title must change to "Corner" and not keep
    // the item's name from the previous Show.
    popup->Show(room->GetPointsList()[0], true);
    EXPECT_EQ(title->text, "Corner");

    // Shown for the area again, because the deletion would otherwise apply to the corner from the
    // previous call. The popup closes as soon as the question appears, while the entry survives
    // until OnClickOk.
    popup->Show(room, {2.0f, 0.0f, 1.5f}, true);
    popup->DeleteCurrentPoint();
    EXPECT_FALSE(popup->shown);
    GameObject* confirm = GameObject::Find("AlertPopup_confirm");
    ASSERT_TRUE(confirm) << "the delete is confirmed first";
    EXPECT_FALSE(entry->IsDeleted());
    EXPECT_EQ(Positions(room).size(), 4u) << "no point goes";
    confirm->GetComponent<AlertPopup>()->OnClickOk();
    EXPECT_TRUE(entry->IsDeleted());
}

// The second controller is there as a witness: if the popup lost its point and fell back to some
// other one, either count would drop below three. The room has three because the test itself
// removed one of its four.
TEST_F(ControlPointInfoPopupTest, TrashAfterThePointWentOtherwiseOnlyHides) {
    auto* other = MakeController("Other", true);
    Place(other, {{-5, 0, -5}, {-3, 0, -5}, {-3, 0, -3}});
    Step();
    Click(4.0f, 0.0f, 1);
    room->RemoveControlPoint(room->GetPointsList()[1]);
    Step();

    ClickOn(trash);
    EXPECT_FALSE(popup->shown);
    EXPECT_EQ(Positions(room).size(), 3u);
    EXPECT_EQ(Positions(other).size(), 3u);
}

// The wait of two simulated seconds matters, since a tap hides the popup only after it has
// settled. The room is still in draw mode, so a tap that leaked through to the plan would show up
// as a fifth point.
TEST_F(ControlPointInfoPopupTest, ATapElsewhereHidesItOnceItHasSettled) {
    Click(4.0f, 0.0f, 1);
    ASSERT_TRUE(popup->shown);
    Application::RunFor(2.0f, kDt);
    Click(-6.0f, -6.0f);
    EXPECT_FALSE(popup->shown);
    EXPECT_EQ(Positions(room).size(), 4u) << "the tap was the interface's, not the plan's";
    // A later trash press has no point to delete.
    popup->DeleteCurrentPoint();
    EXPECT_EQ(Positions(room).size(), 4u);
}

// The panel extends from its point towards larger x and y, so a point this close to the corner of
// the 800 x 800 screen would push it out. Its maximum corner must stop at 800 - kMargin on both
// axes.
TEST_F(ControlPointInfoPopupTest, NearTheScreenEdgeItStaysTenUnitsInside) {
    Place(room, {{9.9f, 0, 9.9f}});
    Step();
    // Place appends to the room's existing corners, so the new point is the last in the list.
    ControlPoint* edge = room->GetPointsList().back();
    popup->Show(edge, true);
    Step();
    const auto rect = content->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(rect.max().x, 800.0f - ControlPointInfoPopup::kMargin, 1.0f);
    EXPECT_NEAR(rect.max().y, 800.0f - ControlPointInfoPopup::kMargin, 1.0f);
}

// The second argument of Show decides about the buttons: even a deletable point gets no trash when
// it is false.
TEST_F(ControlPointInfoPopupTest, ShownWithoutButtonsHasNoTrash) {
    popup->Show(room->GetPointsList()[0], false);
    EXPECT_TRUE(popup->shown);
    EXPECT_FALSE(trash->activeSelf());
}

// The ghost is shared through a static member of the controller, so deleting it would take it from
// the whole editor. The Step before the checks gives a delayed destroy time to show.
TEST_F(ControlPointInfoPopupTest, TheGhostIsNeverDeleted) {
    ASSERT_TRUE(ControlPointsController::ghostPoint);
    popup->Show(ControlPointsController::ghostPoint.get(), true);
    popup->DeleteCurrentPoint();
    Step();
    EXPECT_TRUE(ControlPointsController::ghostPoint);
    EXPECT_EQ(Positions(room).size(), 4u);
}

}  // namespace
}  // namespace editortest
