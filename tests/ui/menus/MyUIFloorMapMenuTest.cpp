/*
 * Drives the floor-map menu in a live test scene and checks that each list entry, its control
 * points (cpc) and its drawer stay in step. Entries come about in two ways: a create button, which
 * puts the app in draw mode, or CreateNewUIItem with a stored item, which leaves it idle. The
 * tests then draw, duplicate, isolate, save and delete those entries, and read the outcome from
 * the menu, the app state and the built rooms. Part of the work lands on later frames, so a Step()
 * stands between such an action and its checks; where no Step() stands, the effect is expected at
 * once.
 */
#include <gtest/gtest.h>

#include "app/CatalogTemplates.h"
#include "core/RCLogger.h"
#include "editor/RCInputs.h"
#include "editor/WallLengthPopup.h"
#include "engine/core/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/menus/MenuTestScene.h"

using namespace menutest;

namespace {

// Adds a ready floor to the menu scene. Both entry pointers stay null until LoadRoomWithDoor has
// run, so a test that uses them or RoomDrawer() has to call it first.
class MyUIFloorMapMenuTest : public MenuScene {
  protected:
    // Adds up the holes of all the room's walls, so the result does not depend on which wall an
    // opening was cut into: the room with its one door gives 1.
    static int Holes(const ProceduralRoom* r) {
        int n = 0;
        for (const auto& w : r->roomWalls) n += w.holes;
        return n;
    }
    // The 4 x 3 room and a door on its lower wall, as a floor being shown.
    void LoadRoomWithDoor() {
        // The lower wall runs from (0,0,0) to (4,0,0), and the door's single point at x = 2 lies
        // in its middle.
        roomEntry = menu->CreateNewUIItem(
            Stored(FloorMapItemType::Room, "Hall", {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}),
            "Room");
        doorEntry =
            menu->CreateNewUIItem(Stored(FloorMapItemType::Door, "Front", {{2, 0, 0}}), "Door");
        // The door must be cut into the room by the end of these frames: the deletion test reads
        // one hole right after this call, without stepping further.
        Step(20);
    }
    // The cast gives null when the entry's drawer is of another kind. Callers use the result
    // unchecked, so this is for the room entry only.
    RoomController* RoomDrawer() const {
        return dynamic_cast<RoomController*>(roomEntry->drawer());
    }

    // Plain pointers that do not notice when an entry is destroyed. A test that deletes one has to
    // watch it through an engine::Ref instead.
    UIBaseItem* roomEntry = nullptr;
    UIBaseItem* doorEntry = nullptr;
};

TEST_F(MyUIFloorMapMenuTest, CreateButtonsMakeNothingWithoutAProject) {
    // Without a list of floors there is nowhere to put an item, and the create button has to
    // return without building part of one.
    serializer->currentFloorMapFile.floors = nullptr;
    EXPECT_EQ(Create("Room"), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<ControlPointsController>().size() == 1u)
        << "only the scene's own controller";
    EXPECT_TRUE(engine::FindObjectsOfType<RoomController>().empty());
}

TEST_F(MyUIFloorMapMenuTest, ANewItemIsLastDrawsAloneAndIsNamedAfterItsType) {
    UIBaseItem* first = Create("Room");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Room 1");
    EXPECT_EQ(app->State(), States::Draw);
    EXPECT_EQ(menu->compoName->text, "Room 1");

    // Pressed directly, with no frame run before the next check, because autoScroll has to be seen
    // while the glide is still on.
    menu->menuItems[2].createBtn->Press();
    EXPECT_TRUE(menu->autoScroll) << "the list glides to its end";
    Step();
    UIBaseItem* door = menu->Entries().back();
    EXPECT_EQ(door->Name(), "Door 1");
    UIBaseItem* room2 = Create("Room");
    // Numbers count per type and not per list: the third entry is "Room 2" because one room came
    // before it, and the door between them does not count.
    EXPECT_EQ(Names(menu->Entries()), (std::vector<std::string>{"Room 1", "Door 1", "Room 2"}));
    // Creating an item ends the drawing of the one before, so of the three entries just the newest
    // is in draw mode.
    EXPECT_EQ(Drawing(), std::vector<UIBaseItem*>{room2});
    EXPECT_FALSE(door->cpc->IsDrawing());
    EXPECT_TRUE(room2->cpc->IsDrawing());
    // A new item starts from its template, not from the empty data of the button.
    EXPECT_FLOAT_EQ(door->Width(), 0.9f);
    EXPECT_FLOAT_EQ(door->Height(), 2.1f);
    // Each item takes the next colour of the palette, shown on its entry.
    EXPECT_NE(first->colorDisplayed, door->colorDisplayed);
    EXPECT_EQ(first->img->color, first->colorDisplayed);

    Step(60);
    EXPECT_FALSE(menu->autoScroll) << "the glide ends";
}

TEST_F(MyUIFloorMapMenuTest, TheListGlidesToItsEndForANewEntry) {
    // Twelve rooms and a door make the list long, so that its end lies well away from its top. The
    // rooms have no points, as only their rows matter here.
    for (int i = 0; i < 12; ++i)
        menu->CreateNewUIItem(Stored(FloorMapItemType::Room, "R" + std::to_string(i), {}), "Room");
    Create("Door");
    Step(60);
    // Position 1 is the top of the list and 0 its end. Jumping to the top makes the glide cross
    // the full list, so a final value near 0 cannot be left over from the door's glide.
    menu->scrollRect->SetVerticalNormalizedPosition(1.0f);
    UIBaseItem* window = Create("Window");
    Step(120);
    EXPECT_FALSE(menu->autoScroll);
    EXPECT_NEAR(menu->scrollRect->verticalNormalizedPosition(), 0.0f, 0.002f);
    // Both rectangles are in screen space and can be compared directly. With the list's lower edge
    // at y = 100, the entry's lower edge may lie between 99.5 and 112: half a pixel for rounding
    // below, the padding above.
    const engine::ui::Rect view =
        menu->scrollRect->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::ui::Rect entry = window->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Screen y grows upwards: the entry's lower edge sits at the list's, above its padding.
    EXPECT_GE(entry.yMin(), view.yMin() - 0.5f);
    EXPECT_LE(entry.yMin(), view.yMin() + 12.0f);
}

TEST_F(MyUIFloorMapMenuTest, DoneAndEscapeEndDrawModeForAllAndHideTheGhost) {
    // The ways out run one after the other in the same scene. In the second round the first room
    // is still in the list, so a count of one drawing item also shows that the older room was not
    // drawn again.
    struct Case {
        const char* name;
        std::function<void(MyUIFloorMapMenu*)> leave;
    };
    const Case cases[] = {
        {"done", [](MyUIFloorMapMenu* m) { m->exitDrawModeBtn->Press(); }},
        {"escape",
         [](MyUIFloorMapMenu*) {
             // The key stays down for one frame so that the menu sees it, and is released
             // afterwards so that it does not count as held in the frames that follow.
             Input::InjectKey(Corvane::Designer::RCInputs::escape, true);
             Step();
             Input::InjectKey(Corvane::Designer::RCInputs::escape, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Create("Room");
        ASSERT_EQ(Drawing().size(), 1u);
        // The Done button's toggle state and its interactable flag must go on and off together
        // with draw mode; both are read again after leaving.
        auto* done = menu->exitDrawModeBtn->GetComponent<Tovrin::UIButton>();
        EXPECT_TRUE(done->currentStatus && menu->exitDrawModeBtn->interactable);
        c.leave(menu);
        Step();
        EXPECT_TRUE(Drawing().empty());
        EXPECT_EQ(app->State(), States::Idle);
        EXPECT_FALSE(ControlPointsController::ghostPoint->gameObject()->activeSelf());
        EXPECT_FALSE(done->currentStatus || menu->exitDrawModeBtn->interactable);
        EXPECT_EQ(menu->compoName->text, "");
    }
}

// Escape in a text only ends the edit, and over the wall-length popup only closes it, focused
// or not; the next Escape ends the drawing.
TEST_F(MyUIFloorMapMenuTest, EscapeInATextOrOverTheLengthPopupLeavesTheDrawingOn) {
    // The popup and the field are made once and shared by the cases, so each case has to leave
    // them closed for the next one.
    auto* popup = engine::Instantiate(Tovrin::WallLengthPopupTemplate())
                      ->GetComponent<Tovrin::WallLengthPopup>();
    auto* field = engine::GameObject::Create("Name")->AddComponent<engine::ui::InputField>();
    // A frame runs after the press and another after the release, so that a second call is seen as
    // a new key press and not as the first one still held.
    auto escape = [] {
        Input::InjectKey(Corvane::Designer::RCInputs::escape, true);
        Step();
        Input::InjectKey(Corvane::Designer::RCInputs::escape, false);
        Step();
    };
    // One way of having something open over a drawing: open brings it up, and stillOpen tells
    // whether Escape has left it there.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> stillOpen;
    };
    const Case cases[] = {
        {"a focused field", [&] { field->ActivateInputField(); },
         [&] { return field->isFocused(); }},
        {"the length popup's field",
         [&] {
             popup->Show();
             popup->field->ActivateInputField();
         },
         [&] { return popup->shown; }},
        {"the length popup, its field left",
         [&] {
             // Here no text field has the focus, so the popup itself has to take the key.
             // Otherwise Escape would go on to end the drawing.
             popup->Show();
             popup->field->DeactivateInputField();
         },
         [&] { return popup->shown; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIBaseItem* room = Create("Room");
        c.open();
        Step();
        // The first Escape is used up by the field or popup: the room is still being drawn and the
        // state is still Draw.
        escape();
        EXPECT_FALSE(c.stillOpen());
        EXPECT_EQ(Drawing(), std::vector<UIBaseItem*>{room});
        EXPECT_EQ(app->State(), States::Draw);
        // With nothing open any more, the same key now ends the drawing. This also brings the app
        // back to Idle for the next case.
        escape();
        EXPECT_TRUE(Drawing().empty());
        EXPECT_EQ(app->State(), States::Idle);
    }
}

TEST_F(MyUIFloorMapMenuTest, AShownFloorGivesEntriesInStoredOrderNoneDrawing) {
    // Hall, Bay, Garden is not alphabetical, so a list sorted by name would fail the order check
    // below.
    const std::vector<FloorMapItem> stored = {
        Stored(FloorMapItemType::Room, "Hall", {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}),
        Stored(FloorMapItemType::Window, "Bay", {{4, 0, 1.5f}}),
        Stored(FloorMapItemType::Outside, "Garden", {{0, 0, 4}, {4, 0, 4}, {4, 0, 6}}),
    };
    for (const FloorMapItem& s : stored) menu->CreateNewUIItem(s, *s.type);
    Step(20);
    auto entries = menu->Entries();
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"Hall", "Bay", "Garden"}));
    EXPECT_TRUE(Drawing().empty());
    EXPECT_EQ(app->State(), States::Idle);
    EXPECT_EQ(entries[0]->cpc->GetPointsList().size(), 4u);

    // The window's entry is the live store its drawer and the room read.
    UIBaseItem* window = entries[1];
    EXPECT_FLOAT_EQ(window->Width(), 1.2f);
    EXPECT_EQ(window->WindowSubDivH(), 3);
    auto* drawer = dynamic_cast<OpeningController*>(window->drawer());
    ASSERT_NE(drawer, nullptr);
    // MakeOpening reads the entry's width at the moment of the call: 1.2 here, and 0.7 right after
    // SetWidth with no frame in between. A copy of the width kept by the drawer would still give
    // 1.2.
    EXPECT_FLOAT_EQ(drawer->MakeOpening({}).width, 1.2f);
    window->SetWidth(0.7f);
    EXPECT_FLOAT_EQ(drawer->MakeOpening({}).width, 0.7f);
    EXPECT_FLOAT_EQ(window->cpc->Width(), 0.7f) << "the width lines follow the slider";

    // Saving hands back what was stored, the window's new width aside.
    auto data = menu->GetItemsData();
    // The loop walks both lists with one index, so their lengths have to agree before it starts;
    // the same goes for the two point lists inside it.
    ASSERT_EQ(data.size(), 3u);
    for (size_t i = 0; i < data.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data[i].type, stored[i].type);
        EXPECT_EQ(data[i].name, stored[i].name);
        ASSERT_EQ(data[i].normalizedPositions->size(), stored[i].normalizedPositions->size());
        for (size_t k = 0; k < data[i].normalizedPositions->size(); ++k)
            ExpectNear((*data[i].normalizedPositions)[k], (*stored[i].normalizedPositions)[k]);
    }
    // The one value that differs from the stored item: the width set above has to reach the saved
    // data, while the neighbouring window values stay as they were.
    EXPECT_FLOAT_EQ(data[1].width, 0.7f);
    EXPECT_FLOAT_EQ(data[1].windowSizeV, 0.9f);
}

TEST_F(MyUIFloorMapMenuTest, AStoredItemWithoutPointsKeepsItsNameAndValues) {
    UIBaseItem* e = menu->CreateNewUIItem(Stored(FloorMapItemType::Window, "Bay", {}), "Window");
    ASSERT_NE(e, nullptr);
    Step();
    EXPECT_EQ(e->Name(), "Bay");
    FloorMapItem back = e->GetData();
    EXPECT_FLOAT_EQ(back.width, 1.2f);
    EXPECT_FLOAT_EQ(back.height, 1.1f);
    EXPECT_EQ(back.windowSubDivH, 3);
    // The list is dereferenced, so an item without points must still hand back a list, an empty
    // one, and not a null.
    EXPECT_TRUE(back.normalizedPositions->empty());
}

TEST_F(MyUIFloorMapMenuTest, ATypeWithoutTemplateIsReportedAndLeftOut) {
    // Made while its template is still there, so that the entry exists to be duplicated after the
    // template has gone.
    UIBaseItem* window =
        menu->CreateNewUIItem(Stored(FloorMapItemType::Window, "Bay", {{1, 0, 0}}), "Window");
    std::erase_if(menu->menuItems, [](auto& m) { return m.type == FloorMapItemType::Window; });
    std::vector<std::string> errors;
    // The callback holds the local vector by reference, so it has to be removed before the test
    // ends. The ASSERT lines stand after the removal because a failing ASSERT returns at once and
    // would leave the callback registered.
    auto token =
        Corvane::Designer::RCLogger::OnLog.Add([&](const std::string& msg, auto, auto type) {
            if (type == engine::Debug::LogType::Error) errors.push_back(msg);
        });
    // Restoring another one, and duplicating the one there is.
    EXPECT_EQ(menu->CreateNewUIItem(Stored(FloorMapItemType::Window, "Bay", {{1, 0, 0}}), "Window"),
              nullptr);
    // The handler is called directly, since the duplicate button of a stored item is hidden until
    // the item draws.
    window->OnClickDuplicate();
    Corvane::Designer::RCLogger::OnLog.Remove(token);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Window"), std::string::npos);
    ASSERT_NE(Alert("NoTemplate"), nullptr);
    EXPECT_NE(Alert("NoTemplate")->ContentText().find("Window"), std::string::npos);
    EXPECT_EQ(menu->Entries(), std::vector<UIBaseItem*>{window});
    // Just the drawer of the first window: neither failed attempt may leave a half-built one in
    // the scene.
    EXPECT_EQ(engine::FindObjectsOfType<OpeningController>().size(), 1u);
}

TEST_F(MyUIFloorMapMenuTest, DuplicatingCopiesTheItemLastAndDrawsTheCopy) {
    LoadRoomWithDoor();
    // A stored item shows its actions once it draws.
    EXPECT_FALSE(roomEntry->duplicateBtn->gameObject()->activeInHierarchy());
    roomEntry->drawBtn->Press();
    // The original is drawing at this point; duplicating has to hand draw mode over to the copy.
    roomEntry->duplicateBtn->Press();
    Step();
    auto entries = menu->Entries();
    ASSERT_EQ(entries.size(), 3u);
    UIBaseItem* copy = entries.back();
    EXPECT_EQ(copy->Name(), "Hall");
    EXPECT_EQ(copy->sequencingItemType, FloorMapItemType::Room);
    // The copy lies exactly on top of the original, point for point, with no offset.
    EXPECT_EQ(Positions(copy->cpc.get()), Positions(roomEntry->cpc.get()));
    EXPECT_EQ(Drawing(), std::vector<UIBaseItem*>{copy});
    EXPECT_EQ(app->State(), States::Draw);
}

TEST_F(MyUIFloorMapMenuTest, IsolationShowsOneItemAtATime) {
    int wallsTakenAway = 0;
    UIBaseItem::disableWall = [&] { ++wallsTakenAway; };
    std::vector<UIBaseItem*> e;
    for (const char* n : {"A", "B", "C"})
        e.push_back(menu->CreateNewUIItem(Stored(FloorMapItemType::Room, n, {}), "Room"));
    Step();
    // An item counts as shown only if its flag and its control points object agree. If one of the
    // two were left behind, the name would be missing from the list.
    auto shown = [&] {
        std::vector<std::string> out;
        for (UIBaseItem* i : e)
            if (i->displayed && i->cpc->gameObject()->activeSelf()) out.push_back(*i->Name());
        return out;
    };
    auto* isolateA = e[0]->isolateBtn->GetComponent<Tovrin::UIButton>();
    // The button is a toggle: the first press hides the other items, the second brings all three
    // back.
    e[0]->isolateBtn->Press();
    EXPECT_EQ(shown(), std::vector<std::string>{"A"});
    EXPECT_TRUE(isolateA->currentStatus);
    for (UIBaseItem* i : e)
        EXPECT_FALSE(i->displayBtn->interactable) << "show/hide waits while one is isolated";
    e[0]->isolateBtn->Press();
    EXPECT_EQ(shown(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(e[1]->displayBtn->interactable);

    // Isolating B while A is isolated switches straight over, with no press on A needed to release
    // it first.
    e[0]->isolateBtn->Press();
    e[1]->isolateBtn->Press();
    EXPECT_EQ(shown(), std::vector<std::string>{"B"});
    EXPECT_FALSE(isolateA->currentStatus) << "A's isolate button goes off";
    // Counted over all four presses in this test, so going back to the full view or switching from
    // A to B must not add further calls.
    EXPECT_EQ(wallsTakenAway, 1);
}

TEST_F(MyUIFloorMapMenuTest, TheBuildingPreviewDimsAndLocksTheMenu) {
    auto* group = menu->canvasGroup.get();
    // No frame runs between the state change and the checks, so the menu has to react within
    // SetState itself.
    app->SetState(States::PreviewBuilding);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_FALSE(group->interactable);
    app->SetState(States::Idle);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
}

TEST_F(MyUIFloorMapMenuTest, ClearingTheFloorMapListRemovesTheEntries) {
    EXPECT_TRUE(menu->GetItemsData().empty());
    LoadRoomWithDoor();
    // The second flag stands for the floor map list. With all three false the request must leave
    // both entries alone; with the second one true the list is emptied.
    Events::OnRequestClearAll(false, false, false);
    Step();
    EXPECT_EQ(menu->Entries().size(), 2u);
    Events::OnRequestClearAll(false, true, false);
    Step();
    EXPECT_TRUE(menu->GetItemsData().empty());
}

TEST_F(MyUIFloorMapMenuTest, DeletingAfterConfirmationRemovesTheItemFromTheSameFrameRebuild) {
    LoadRoomWithDoor();
    ASSERT_EQ(Holes(RoomDrawer()->proceduralRoom()), 1);
    auto door = dynamic_cast<OpeningController*>(doorEntry->drawer());
    // An engine::Ref turns false once its object is destroyed, which lets the end of the test ask
    // about objects whose plain pointers would no longer be valid.
    engine::Ref<ControlPointsController> doorPointsRef(doorEntry->cpc.get());
    engine::Ref<OpeningController> doorDrawer(door);
    engine::Ref<UIBaseItem> entryRef(doorEntry);

    // Drawing comes first because a stored item shows its action buttons only while it draws.
    doorEntry->drawBtn->Press();
    doorEntry->delBtn->Press();
    AlertPopup* confirm = Alert("confirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->TitleText(), "Confirm?");
    // After a cancel, and enough frames for a late deletion to show itself, the entry, its points
    // and its drawer must all still be there.
    confirm->OnClickCancel();
    Step(40);
    EXPECT_TRUE(entryRef && doorPointsRef && doorDrawer);
    EXPECT_EQ(doorPointsRef->GetPointsList().size(), 1u);

    // Created after the cancelled attempt, so that it counts only what the confirmed deletion
    // sends.
    BusProbe bus;
    doorEntry->delBtn->Press();
    PressOk(Alert("confirm"));
    // Before the end of the frame, while the deleted objects still exist.
    EXPECT_EQ(bus.rebuildAllRooms, 1);
    // The hole count goes from 1 to 0 although the door's objects are still alive. The door
    // therefore has to be taken out of what the room reads before the rebuild is sent; the other
    // way round, the room would cut it once more.
    EXPECT_EQ(Holes(RoomDrawer()->proceduralRoom()), 0) << "the room no longer cuts the door";
    EXPECT_TRUE(menu->GetItemsData().size() == 1u);
    // One frame later the entry, its points and its drawer are all gone; a leftover drawer or
    // point would outlive its row.
    Step();
    EXPECT_FALSE(entryRef || doorPointsRef || doorDrawer);
    EXPECT_EQ(menu->Entries().size(), 1u);
    // The building follows later than the room, so it gets more frames before its openings are
    // read.
    Step(20);
    EXPECT_TRUE(building->proceduralBuilding->Openings()->empty());
}

}  // namespace
