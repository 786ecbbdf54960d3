#include <gtest/gtest.h>

#include <cmath>

#include "EditorTestScene.h"
#include "core/AppController.h"
#include "ui/menus/CameraEvents.h"

using namespace editortest;

namespace {

class ControlPointsControllerTest : public EditorScene {};

TEST_F(ControlPointsControllerTest, TapsOnTheCornersOfARoomMakeSnappedPointsInOrder) {
    EventProbe probe(room);
    // Slightly off the corners: each tap lands on the 0.1 m lattice and on the corners' lines.
    Click(0.02f, -0.03f);
    Click(4.04f, 0.03f);
    Click(3.98f, 3.04f);
    Click(0.03f, 2.97f);
    Step();

    // The fourth corner lies nearest the closing wall, so it goes first: the loop keeps its order.
    auto points = room->GetPointsList();
    ASSERT_EQ(points.size(), 4u);
    const Vector3 corners[] = {{0, 0, 3}, {0, 0, 0}, {4, 0, 0}, {4, 0, 3}};
    const char* names[] = {"CP3", "CP0", "CP1", "CP2"};
    for (size_t i = 0; i < 4; ++i) {
        ExpectNear(points[i]->transform()->position(), corners[i]);
        EXPECT_EQ(points[i]->gameObject()->name, names[i]);
    }
    // Each point shows the wall that ends at it; the first one the closing wall.
    EXPECT_EQ(LabelOf(points[0]), "4.00m");
    EXPECT_EQ(LabelOf(points[1]), "3.00m");
    EXPECT_EQ(LabelOf(points[2]), "4.00m");
    EXPECT_EQ(LabelOf(points[3]), "3.00m");
    // Midway along the wall from (4, 0) back to (0, 0), beside it, just above the ground.
    ExpectNear(points[2]->canvas->position(), {2.0f, 0.01f, -0.2f});
    // Flat, read from above, the text running along the wall.
    engine::Quaternion flat = points[2]->canvas->rotation();
    ExpectNear(flat * engine::Vec3::forward, {0, -1, 0});
    EXPECT_NEAR(std::abs((flat * engine::Vec3::right).x), 1.0f, 1e-4f);

    EXPECT_EQ(probe.changedAt.size(), 4u);
    // The outline is closed: five positions, the last one the first corner again.
    ASSERT_EQ(room->lr->positionCount(), 5);
    ExpectNear(room->lr->GetPosition(4), corners[0]);
    ExpectNear(room->GetNormalizedPositionList()[3], {29.0f / 50.0f, 28.0f / 50.0f, 0.0f});
}

TEST_F(ControlPointsControllerTest, NewPointsGoIntoTheNearestSegment) {
    Place(room, {{0, 0, 0}, {4, 0, 0}});
    // Up to two points a new one is appended.
    EXPECT_EQ(room->GetBestPositionInList({-3, 0, -3}), 2);
    Place(room, {{4, 0, 3}, {0, 0, 3}});
    struct Row {
        const char* name;
        Vector3 at;
        int index;
    };
    const Row rows[] = {
        {"bottom wall", {2, 0, -0.5f}, 1},
        {"right wall", {4.6f, 0, 1.5f}, 2},
        {"top wall", {2, 0, 3.4f}, 3},
        {"closing wall becomes the first", {-0.6f, 0, 1.5f}, 0},
        // Equally far from two walls at a corner: the one whose foot falls inside wins.
        {"beyond a corner", {5, 0, 1.0f}, 2},
    };
    for (const Row& r : rows) EXPECT_EQ(room->GetBestPositionInList(r.at), r.index) << r.name;

    Click(4.6f, 1.5f);
    auto after = Positions(room);
    ASSERT_EQ(after.size(), 5u);
    ExpectNear(after[2], {4.6f, 0, 1.5f});
}

TEST_F(ControlPointsControllerTest, SnapsToTheGridAndLinesUpWithTheNearestPoints) {
    struct Row {
        const char* name;
        std::vector<Vector3> points;
        Vector3 pointer;
        Vector3 expected;
    };
    const Row rows[] = {
        {"no points: the lattice only", {}, {1.23f, 0, -0.77f}, {1.2f, 0, -0.8f}},
        {"fourth corner from two neighbours",
         {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}},
         {0.2f, 0, 3.1f},
         {0, 0, 3}},
        {"two points: one alignment only", {{0, 0, 0}, {4, 0, 0}}, {4.23f, 0, 2.91f}, {4, 0, 2.9f}},
        {"too far on both axes", {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, {2.0f, 0, 1.5f}, {2, 0, 1.5f}},
        {"all points on one spot", {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, {1.2f, 0, 5.02f}, {1, 0, 5}},
    };
    for (const Row& r : rows) {
        GameObject* go = GameObject::Create(std::string("Item ") + r.name);
        auto* c = go->AddComponent<ControlPointsController>(
            [&](ControlPointsController& cc) { cc.prefabPoint = Tovrin::ControlPointTemplate(); });
        Place(c, r.points);
        ExpectNear(c->SnapToGrid(r.pointer), r.expected);
        SCOPED_TRACE(r.name);
    }
}

TEST_F(ControlPointsControllerTest, SnappingSeesOnlyTheLivePoints) {
    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
    room->GetPointsList();
    // A clear destroys the points without telling the kept list; restored points (no event)
    // never reach it.
    Corvane::Events::GameEditorEvents::OnRequestClearAll(false, false, true);
    Step();
    Place(room, {{-2, 0, 1}, {-6, 0, 1}});
    ExpectNear(room->SnapToGrid({-2.2f, 0, 3.04f}), {-2, 0, 3});
    ExpectNear(room->SnapToGrid({3.9f, 0, 3.2f}), {3.9f, 0, 3.2f});
}

TEST_F(ControlPointsControllerTest, OpeningsSnapOntoTheNearestRoomWall) {
    auto* doors = MakeController("Doors", false);
    Step();
    Vector3 dir(1.0f);
    // No room yet: the written fallback, the origin without a direction.
    ExpectNear(doors->SnapToAnyPathLine({2, 0, -0.5f}, dir), {0, 0, 0});
    ExpectNear(dir, {0, 0, 0});

    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
    ControlPointsController::roomControllers = [this] {
        return std::vector<ControlPointsController*>{room};
    };
    struct Row {
        Vector3 pointer, on, dir;
    };
    const Row rows[] = {
        {{2, 0, -0.5f}, {2, 0, 0}, {1, 0, 0}},
        {{4.5f, 0, 1.5f}, {4, 0, 1.5f}, {0, 0, 1}},
        {{4.5f, 0, 3.8f}, {4, 0, 3}, {0, 0, 1}},
        {{-1, 0, 2}, {0, 0, 2}, {0, 0, -1}},
    };
    for (const Row& r : rows) {
        ExpectNear(doors->SnapToAnyPathLine(r.pointer, dir), r.on);
        ExpectNear(dir, r.dir);
    }

    // A click on the plan puts a door on the wall, facing along it, with its width line. One
    // item draws at a time; the room's hidden points are no longer in the ray's way.
    room->SetIsDrawing(false);
    doors->SetIsDrawing(true);
    Click(2.0f, -0.6f);
    Step();
    auto placed = doors->GetPointsList();
    ASSERT_EQ(placed.size(), 1u);
    ExpectNear(placed[0]->transform()->position(), {2, 0, 0});
    ExpectNear(placed[0]->dir, {1, 0, 0});
    ASSERT_TRUE(placed[0]->lr);
    ExpectNear(placed[0]->lr->GetPosition(0), {2.45f, 0, 0});
    ExpectNear(placed[0]->lr->GetPosition(1), {1.55f, 0, 0});
    EXPECT_EQ(LabelOf(placed[0]), "");
}

TEST_F(ControlPointsControllerTest, ReSnappingKeepsTheWayEachOpeningFacesAlongItsWall) {
    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
    ControlPointsController::roomControllers = [this] {
        return std::vector<ControlPointsController*>{room};
    };
    auto* doors = MakeController("Doors", false);
    // Drawn counter-clockwise: the bottom wall runs +x, the top one -x, the left one -z.
    struct Row {
        const char* what;
        Vector3 at, had, gets;
    };
    const Row rows[] = {
        {"with its wall", {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"against its wall", {2, 0, 3}, {1, 0, 0}, {1, 0, 0}},
        {"against the left wall", {0, 0, 1.5f}, {0, 0, 1}, {0, 0, 1}},
        {"no direction yet", {3, 0, 3}, {0, 0, 0}, {-1, 0, 0}},
        {"across the wall it lies on", {4, 0, 1.5f}, {1, 0, 0}, {0, 0, 1}},
        {"against the bottom wall", {3, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},
    };
    for (const Row& r : rows) Place(doors, {r.at});
    auto points = doors->GetPointsList();
    for (size_t i = 0; i < points.size(); ++i) points[i]->dir = rows[i].had;
    doors->ReSnapControlPoints();
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        ExpectNear(points[i]->dir, rows[i].gets);
        ExpectNear(points[i]->transform()->position(), rows[i].at);
    }

    // A corner moved down slants the bottom wall: its openings turn with it and keep their way.
    room->GetPointsList()[1]->transform()->SetPosition({4, 0, -1});
    doors->ReSnapControlPoints();
    const Vector3 slant = glm::normalize(Vector3(4, 0, -1));
    ExpectNear(points[0]->dir, slant);
    ExpectNear(points[5]->dir, -slant);
}

TEST_F(ControlPointsControllerTest, DraggingMovesThePointAndReportsTheChangeOnRelease) {
    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
    Step();
    EventProbe probe(room);
    std::vector<bool> cameraLocks;
    using Corvane::Designer::Cameras::CameraEvents;
    // Owned by the controller, so the subscription ends with the test's scene.
    CameraEvents::OnRequestButtonAction.Add(
        [&](CameraEvents::CameraAction a, bool v) {
            if (a == CameraEvents::CameraAction::DisableCameraMoves) cameraLocks.push_back(v);
        },
        room);

    Input::InjectMousePosition(Screen(4, 3));
    Input::InjectMouseButton(0, true);
    Step();
    ASSERT_TRUE(room->draggedPoint);
    for (int i = 1; i <= 10; ++i) MoveTo(4.0f + 0.1f * i, 3.0f + 0.1f * i);
    // While dragging the outline follows every frame; the item hears of it once, on release.
    EXPECT_TRUE(probe.changedAt.empty());
    EXPECT_GE(probe.pathChanged, 10);
    Input::InjectMouseButton(0, false);
    Step();
    EXPECT_FALSE(room->draggedPoint);
    ControlPoint* moved = room->GetPointsList()[2];
    ExpectNear(moved->transform()->position(), {5, 0, 4});
    EXPECT_EQ(LabelOf(moved), "4.12m");
    EXPECT_EQ(probe.changedAt.size(), 1u);

    // A second release without a drag raises nothing; its press away from the points adds one.
    Input::InjectMousePosition(Screen(8, -2));
    Input::InjectMouseButton(0, true);
    Step();
    Input::InjectMouseButton(0, false);
    Step();
    EXPECT_EQ(probe.changedAt.size(), 2u);
    EXPECT_EQ(probe.drawModeRequests, std::vector<bool>{true});
    EXPECT_EQ(cameraLocks, (std::vector<bool>{true, false}));
}

TEST_F(ControlPointsControllerTest, APointerThatHitsNothingLeavesGhostAndDraggedPointInPlace) {
    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
    Step();
    MoveTo(2.0f, 2.0f);
    ControlPoint* ghost = ControlPointsController::ghostPoint.get();
    ASSERT_TRUE(ghost);
    ExpectNear(ghost->transform()->position(), {2, 0, 2});

    Input::InjectMousePosition(Screen(4, 3));
    Input::InjectMouseButton(0, true);
    Step();
    MoveTo(5.0f, 3.5f);
    ground->SetEnabled(false);
    MoveTo(7.0f, 7.0f);
    ExpectNear(room->GetPointsList()[2]->transform()->position(), {5, 0, 3.5f});
    ExpectNear(ghost->transform()->position(), {5, 0, 3.5f});
    Input::InjectMouseButton(0, false);
    Step();
    // A click into nothing adds no point.
    Click(-3.0f, -3.0f);
    EXPECT_EQ(room->GetPointsList().size(), 3u);
}

TEST_F(ControlPointsControllerTest, AltClickDeletesOnlyThisItemsPoints) {
    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
    auto* other = MakeController("Other", true);
    Place(other, {{-5, 0, -5}, {-3, 0, -5}, {-3, 0, -3}});
    Step();
    // Only this controller listens: the other item's point must survive its click.
    other->SetEnabled(false);
    EventProbe probe(room);
    AltClick(-3.0f, -3.0f);
    EXPECT_EQ(other->GetPointsList().size(), 3u);
    EXPECT_TRUE(probe.changedAt.empty());

    AltClick(4.0f, 0.0f);
    auto left = Positions(room);
    ASSERT_EQ(left.size(), 3u);
    ExpectNear(left[1], {4, 0, 3});
    EXPECT_EQ(probe.changedAt.size(), 1u);
    EXPECT_EQ(LabelOf(room->GetPointsList()[1]), "5.00m");
}

TEST_F(ControlPointsControllerTest, RemovingTakesOnlyItsOwnPointsAndLetsGoOfADraggedOne) {
    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
    auto* other = MakeController("Other", true);
    Place(other, {{-5, 0, -5}, {-3, 0, -5}, {-3, 0, -3}});
    Step();
    EventProbe probe(room);
    room->RemoveControlPoint(other->GetPointsList()[0]);
    room->RemoveControlPoint(ControlPointsController::ghostPoint.get());
    room->RemoveControlPoint(nullptr);
    Step();
    EXPECT_EQ(Positions(other).size(), 3u);
    ASSERT_TRUE(ControlPointsController::ghostPoint);
    EXPECT_TRUE(probe.changedAt.empty());

    // The point under the pointer is removed in the middle of its drag.
    Input::InjectMousePosition(Screen(4, 3));
    Input::InjectMouseButton(0, true);
    Step();
    ControlPoint* dragged = room->draggedPoint.get();
    ASSERT_TRUE(dragged);
    dragged->SelectThisPoint();
    room->RemoveControlPoint(dragged);
    EXPECT_FALSE(room->draggedPoint);
    EXPECT_FALSE(ControlPoint::selectedControlPoint);
    MoveTo(6.0f, 5.0f);
    Input::InjectMouseButton(0, false);
    Step();
    auto left = Positions(room);
    ASSERT_EQ(left.size(), 3u);
    ExpectNear(left[2], {0, 0, 3});
    EXPECT_EQ(probe.changedAt.size(), 1u) << "the release has no drop left to report";
}

TEST_F(ControlPointsControllerTest, OnlyTheOwnerOfThePointUnderTheRightClickAsksForDrawMode) {
    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
    auto* other = MakeController("Other", true);
    Place(other, {{-5, 0, -5}, {-3, 0, -5}, {-3, 0, -3}});
    Step();
    ControlPoint* shown = nullptr;
    ControlPointsController::showPointInfoPopup = [&](ControlPoint* cp) { shown = cp; };
    EventProbe mine(room);
    EventProbe theirs(other);

    Click(-3.0f, -5.0f, 1);
    EXPECT_TRUE(mine.drawModeRequests.empty());
    EXPECT_EQ(theirs.drawModeRequests, std::vector<bool>{true});
    EXPECT_EQ(shown, other->GetPointsList()[1]);
}

// While an item is drawn the app is not idle, and only that item's points are shown: a right
// click on one of them still opens its panel; elsewhere the click is not heard.
TEST_F(ControlPointsControllerTest, ThePointsOfTheItemBeingDrawnOpenTheirPanel) {
    auto* app =
        GameObject::Create("AppController")->AddComponent<Corvane::Designer::AppController>();
    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
    auto* other = MakeController("Other", true);
    Place(other, {{-5, 0, -5}, {-3, 0, -5}, {-3, 0, -3}});
    other->SetIsDrawing(false);
    Step();
    std::vector<ControlPoint*> shown;
    int areas = 0;
    ControlPointsController::showPointInfoPopup = [&](ControlPoint* cp) { shown.push_back(cp); };
    ControlPointsController::showAreaInfoPopup = [&](ControlPointsController*, const Vector3&) {
        ++areas;
    };
    app->SetState(Corvane::Designer::AppController::States::Draw);
    Click(4.0f, 3.0f, 1);
    Click(2.0f, 1.5f, 1);
    EXPECT_EQ(shown, std::vector<ControlPoint*>{room->GetPointsList()[2]});
    EXPECT_EQ(areas, 0) << "no area panel while drawing";
    app->SetState(Corvane::Designer::AppController::States::Idle);
    Click(-3.5f, -4.5f, 1);
    EXPECT_EQ(areas, 1) << "an item that is not drawn shows its area panel when idle";
}

TEST_F(ControlPointsControllerTest, MirroringFlipsAboutTheReferenceRectangle) {
    Place(room, {{1, 0, 2}, {4, 0, 2}, {4, 0, 5}});
    EventProbe probe(room);
    room->Mirror(true);
    auto once = Positions(room);
    ExpectNear(once[0], {-1, 0, 2});
    ExpectNear(once[1], {-4, 0, 2});
    room->Mirror(false);
    ExpectNear(Positions(room)[2], {-4, 0, -5});
    room->Mirror(false);
    room->Mirror(true);
    ExpectNear(Positions(room)[2], {4, 0, 5});
    EXPECT_EQ(probe.changedAt.size(), 4u);
}

TEST_F(ControlPointsControllerTest, DrawModeShowsPointsAndTheGhost) {
    Place(room, {{0, 0, 0}, {4, 0, 0}});
    Step();
    room->SetIsDrawing(false);
    room->HideGhost();
    for (ControlPoint* p : room->GetPointsList()) EXPECT_FALSE(p->gameObject()->activeSelf());
    // Out of draw mode a click on the plan adds nothing.
    Click(2.0f, 2.0f);
    EXPECT_EQ(room->GetPointsList().size(), 2u);

    room->SetIsDrawing(true);
    for (ControlPoint* p : room->GetPointsList()) EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_TRUE(ControlPointsController::ghostPoint->gameObject()->activeSelf());
    EXPECT_EQ(ControlPointsController::ghostPoint->cpc.get(), room);
}

TEST_F(ControlPointsControllerTest, TapInsideAnIdleItemAsksForDrawMode) {
    Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
    room->SetIsDrawing(false);
    Step();
    EventProbe probe(room);
    Click(6.0f, 1.0f);
    EXPECT_TRUE(probe.drawModeRequests.empty());
    Click(2.0f, 1.0f);
    EXPECT_EQ(probe.drawModeRequests, std::vector<bool>{true});
}

TEST_F(ControlPointsControllerTest, ClearingTheSceneRemovesThePoints) {
    Place(room, {{0, 0, 0}, {4, 0, 0}});
    Corvane::Events::GameEditorEvents::OnRequestClearAll(true, true, false);
    EXPECT_EQ(room->GetPointsList().size(), 2u);
    Corvane::Events::GameEditorEvents::OnRequestClearAll(true, true, true);
    EXPECT_TRUE(room->GetPointsList().empty());
    EventProbe probe(room);
    Corvane::Events::GameEditorEvents::OnFileLoaded(
        Corvane::Events::GameEditorEvents::FileType::FloorMapFile);
    EXPECT_EQ(probe.drawModeRequests, std::vector<bool>{false});
}

TEST_F(ControlPointsControllerTest, SuccessiveControllersTakeSuccessivePaletteColours) {
    int entries = 3;
    ControlPointsController::activeMenuItemCount = [&] { return entries; };
    auto* c = MakeController("Third", true);
    Step();
    EXPECT_EQ(c->pathColor, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(c->lr->startColor, engine::Color(0, 1, 0, 1));
}

}  // namespace
