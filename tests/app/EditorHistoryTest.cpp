/*
 * Drives the editor's undo and redo end to end: each test changes the plan through its items,
 * menus or settings, lets frames run, and judges the result by comparing serialized text. The
 * fixture loads a known plan and keeps its text in `before`, the state every full undo must reach.
 * A change becomes a step only when a pointer press and release follow it, so tests make the
 * change, call `Tap`, and read the history after that. Undo and redo are followed by two frames
 * before the scene is read again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/EditorHistory.h"
#include "data/FloorMapJson.h"
#include "data/SerializerTestScene.h"
#include "editor/ControlPoint.h"
#include "engine/input/Input.h"
#include "ui/menus/UIBaseItem.h"

namespace {

using namespace serializertest;
using engine::Input;
using Tovrin::EditorHistory;

// The editor's data side with its history, on a floor of three rooms above an empty floor.
class EditorHistoryTest : public SerializerScene {
  protected:
    void SetUp() override {
        SerializerScene::SetUp();
        history = GameObject::Create("History")->AddComponent<EditorHistory>(
            [&](EditorHistory& h) { h.serializer = serializer; });
        FloorMapV2 plan;
        plan.version = "v2";
        plan.floors = MakeList<FloorMapLevel>(
            {Level("ground", {Room(0), Room(1), Room(2)}), Level("upper", {})});
        // The plan goes through its serialized form, so the scene is built the way an opened
        // project is. `before` is read only after the frames have run, as it must hold the settled
        // scene.
        Load(SerializeFloorMap(plan));
        Step(2);
        before = Text();
    }

    // Rooms are 0.05 wide and start 0.1 apart, so none touch: `Room(1)` spans x from 0.2 to 0.25
    // and `Room(2)` starts at 0.3.
    static FloorMapItem Room(int i) {
        const float x = 0.1f + 0.1f * static_cast<float>(i);
        return Item("Room", ("Room " + std::to_string(i + 1)).c_str(),
                    {{x, 0.1f, 0}, {x + 0.05f, 0.1f, 0}, {x + 0.05f, 0.2f, 0}});
    }
    std::string Text() const { return serializer->SerializeScene(); }
    std::vector<UIBaseItem*> Entries() const { return floorMapMenu->Entries(); }
    // A tap that finishes a change made before it.
    static void Tap() {
        Input::InjectMouseButton(0, true);
        Step();
        Input::InjectMouseButton(0, false);
        Step();
    }
    // Writes the transform directly and raises no editor event itself, so the history has to find
    // the change in the plan.
    static void MovePoint(UIBaseItem* entry, size_t point, Vector3 by) {
        engine::Transform* t = entry->cpc->GetPointsList()[point]->transform();
        t->SetPosition(t->position() + by);
    }

    EditorHistory* history = nullptr;
    std::string before;
};

// Each change runs the full cycle of undo, redo and undo again, on the same scene. The closing
// undo brings back `before`, so the next change starts from the same plan.
TEST_F(EditorHistoryTest, EachFinishedChangeUndoesToThePlanBeforeItAndRedoesToTheChange) {
    // The lambdas ask for `Entries()` when they run, since undo can replace items and a pointer
    // taken here could be stale by a later row.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"move a point",
         [this] {
             MovePoint(Entries()[1], 0, {1, 0, 0});
         }},
        {"rename", [this] { Entries()[2]->SetName("Kitchen"); }},
        {"delete", [this] { Entries()[0]->Delete(); }},
        {"create",
         [this] {
             floorMapMenu->CreateNewUIItem(
                 FloorMapItem(), *floorMapMenu->GetUIItemPrefabByType(FloorMapItemType::Door),
                 FloorMapItemType::Door, true);
         }},
        {"duplicate", [this] { Entries()[1]->OnClickDuplicate(); }},
        {"mirror", [this] { Entries()[2]->cpc->Mirror(true); }},
        {"add a floor", [this] { serializer->AddFloor(); }},
        {"a setting", [this] { app->wallsHeight += 0.5f; }},
    };
    for (const auto& [name, change] : changes) {
        change();
        Tap();
        const std::string after = Text();
        // Guards the row itself: a change that left the text alone would let the undo checks pass
        // without proving anything.
        ASSERT_NE(after, before) << name;
        ASSERT_TRUE(history->CanUndo()) << name;
        ASSERT_TRUE(history->Undo()) << name;
        Step(2);
        EXPECT_EQ(Text(), before) << name;
        EXPECT_FALSE(history->CanUndo()) << name << ": one change, one step";
        ASSERT_TRUE(history->Redo()) << name;
        Step(2);
        EXPECT_EQ(Text(), after) << name;
        history->Undo();
        Step(2);
        ASSERT_EQ(Text(), before) << name;
    }
}

// The pointer stays down through ten moves of 0.1, each with its own rebuild request and frame.
// The count of 2 is the opening state plus one step for the whole drag, not ten.
TEST_F(EditorHistoryTest, ADragOverManyFramesIsOneStep) {
    Input::InjectMouseButton(0, true);
    Step();
    for (int i = 0; i < 10; ++i) {
        MovePoint(Entries()[0], 1, {0.1f, 0, 0});
        Corvane::Events::GameEditorEvents::OnRequestRebuildBuilding.Invoke();
        Step();
    }
    Input::InjectMouseButton(0, false);
    Step();
    const std::string dragged = Text();
    EXPECT_EQ(history->history().Count(), 2u);
    history->Undo();
    Step(2);
    EXPECT_EQ(Text(), before);
    history->Redo();
    Step(2);
    EXPECT_EQ(Text(), dragged);
}

// The rename comes after the tap, with no press of its own. The count stays at 2, and one undo
// takes back both the move and the rename.
TEST_F(EditorHistoryTest, WhatFollowsAStepWithoutInputJoinsIt) {
    MovePoint(Entries()[0], 0, {1, 0, 0});
    Tap();
    // An opening snapping to the moved wall a moment later, say.
    Entries()[1]->SetName("Snapped");
    Corvane::Events::GameEditorEvents::OnRequestRepositionOpenings.Invoke();
    Step(2);
    EXPECT_EQ(history->history().Count(), 2u);
    history->Undo();
    Step(2);
    EXPECT_EQ(Text(), before);
}

// Compares item addresses across an undo. The old pointers serve only for comparison from there
// on, because the moved room's object is replaced.
TEST_F(EditorHistoryTest, OnlyTheItemsThatDifferAreMadeAgain) {
    const std::vector<UIBaseItem*> kept = Entries();
    MovePoint(kept[1], 2, {0, 0, 1});
    Tap();
    history->Undo();
    Step(2);
    const std::vector<UIBaseItem*> now = Entries();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0], kept[0]);
    EXPECT_NE(now[1], kept[1]) << "the moved room comes back from its step";
    EXPECT_EQ(now[2], kept[2]);
    EXPECT_EQ(Text(), before) << "in its place in the list";
}

// Two changes are undoable here, the added floor and the room drawn on it. Selecting a floor adds
// no step, which is why the second undo already removes the floor.
TEST_F(EditorHistoryTest, TheShownFloorStaysShownAndAFloorThatGoesHandsOverToTheOneBelow) {
    // Edit the upper floor: the history keeps it shown through undo and redo.
    floorsMenu->OnSelectFloor(floorsMenu->EntryAtFloorIndex(1));
    Tap();
    serializer->AddFloor();
    Tap();
    floorsMenu->OnSelectFloor(floorsMenu->EntryAtFloorIndex(2));
    Tap();
    const std::string top = floorsMenu->currentFloorId;
    floorMapMenu->CreateNewUIItem(Room(4), "Room");
    Tap();
    ASSERT_EQ(Entries().size(), 1u);
    history->Undo();
    Step(2);
    EXPECT_EQ(floorsMenu->currentFloorId, top);
    EXPECT_TRUE(Entries().empty());
    // Undoing the floor's creation goes to the floor below it.
    history->Undo();
    // The removed floor was the shown one, at index 2, so the view falls to index 1, "upper".
    Step(2);
    EXPECT_EQ(floorsMenu->Entries().size(), 2u);
    EXPECT_EQ(floorsMenu->currentFloorId, "upper");
    // Both redos run with no frame between them, so a second call must work before the scene has
    // settled from the first. They bring back the floor and its room, yet the view stays on
    // "upper".
    history->Redo();
    history->Redo();
    Step(2);
    EXPECT_EQ(floorsMenu->Entries().size(), 3u);
    EXPECT_EQ(floorsMenu->currentFloorId, "upper") << "redo too keeps the shown floor";
}

// The rename made in preview is not lost: it stays pending after the return to `Idle`, waits while
// the pointer is held for three frames, and becomes the second entry on release.
TEST_F(EditorHistoryTest, NoStepIsTakenWhilePreviewingOrBeforeAChangeIsFinished) {
    app->SetState(AppController::States::PreviewBuilding);
    Entries()[0]->SetName("Unseen");
    Tap();
    EXPECT_FALSE(history->CanUndo());
    app->SetState(AppController::States::Idle);
    // A pointer still down: the change is not finished.
    Input::InjectMouseButton(0, true);
    Step(3);
    EXPECT_EQ(history->history().Count(), 1u);
    Input::InjectMouseButton(0, false);
    Step();
    EXPECT_EQ(history->history().Count(), 2u);
}

// The saved mark belongs to a state, not to the moment of saving: undo leaves that state and redo
// returns to it.
TEST_F(EditorHistoryTest, AnotherProjectStartsAFreshHistoryAndUndoAfterASaveIsUnsaved) {
    Entries()[0]->SetName("Hall");
    Tap();
    history->Saved();
    EXPECT_TRUE(history->IsSaved());
    history->Undo();
    Step(2);
    EXPECT_FALSE(history->IsSaved());
    history->Redo();
    Step(2);
    EXPECT_TRUE(history->IsSaved());

    Corvane::Events::GameEditorEvents::OnRequestClearAll.Invoke(true, true, true);
    // The reloaded text equals the first state, so the fresh count of 1 comes from the project
    // being replaced and not from a difference in the plan.
    Load(before);
    Step(2);
    EXPECT_FALSE(history->CanUndo());
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(history->history().Count(), 1u);
}

}  // namespace
