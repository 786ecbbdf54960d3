#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "building/DrawerTestScene.h"

using namespace drawertest;

namespace {

class ControlPointsControllerLengthTest : public DrawerScene {
  protected:
    // The 4 x 3 room, drawn: its point 1 at (4, 0) ends the wall from (0, 0), whose label lies
    // 0.2 below that wall's middle.
    void Room() {
        Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
        room->OnControlPointsChanged();
        Step(20);
    }
    ControlPoint* Point(int i) { return room->GetPointsList()[static_cast<size_t>(i)]; }
};

TEST_F(ControlPointsControllerLengthTest, TheEndOfTheWallMovesAlongItToTheExactLength) {
    struct Row {
        const char* name;
        int point;
        float metres;
        Vector3 from, expected;
    };
    const Row rows[] = {
        {"shorter", 1, 3.75f, {0, 0, 0}, {3.75f, 0, 0}},
        {"longer, between two grid lines", 1, 5.123f, {0, 0, 0}, {5.123f, 0, 0}},
        {"the first point ends the closing wall", 0, 1.25f, {0, 0, 3}, {0, 0, 1.75f}},
        {"a slanted wall keeps its direction", 2, std::sqrt(10.0f) / 2, {4, 0, 0}, {4.5f, 0, 1.5f}},
    };
    // One probe for the test: it stays subscribed as long as the controller lives.
    EventProbe probe(room);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (ControlPoint* p : room->GetPointsList()) room->RemoveControlPoint(p);
        Step();
        Place(room, {{0, 0, 0}, {4, 0, 0}, {5, 0, 3}, {0, 0, 3}});
        room->OnControlPointsChanged();
        Step(20);
        const size_t changes = probe.changedAt.size();
        const int pathChanges = probe.pathChanged;
        ASSERT_TRUE(room->SetWallLength(Point(r.point), r.metres));
        ExpectNear(Point(r.point)->transform()->position(), r.expected);
        EXPECT_NEAR(engine::Distance(r.from, Point(r.point)->transform()->position()), r.metres,
                    1e-5f);
        ExpectNear(Vector3(Point(r.point)->normalizedPosition, 0.0f),
                   Vector3(grid->GetNormalizedPosition(r.expected), 0.0f), 1e-6f);
        EXPECT_EQ(probe.changedAt.size(), changes + 1) << "one change, as a drop";
        EXPECT_GT(probe.pathChanged, pathChanges);
        Step(20);
        // The room was built from the moved point, and nothing snapped it back.
        ExpectNear(Point(r.point)->transform()->position(), r.expected);
        const auto& built = roomDrawer->proceduralSpace->Points();
        EXPECT_NE(std::find_if(built.begin(), built.end(),
                               [&](Vector3 p) { return engine::Distance(p, r.expected) < 1e-4f; }),
                  built.end());
    }
}

TEST_F(ControlPointsControllerLengthTest, RefusesWhatIsNoWallOrNoLengthAndChangesNothing) {
    Room();
    auto* other = MakeController("Other", true);
    Place(other, {{-5, 0, -5}, {-3, 0, -5}});
    Step();
    EventProbe probe(room);
    const auto before = Positions(room);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {0.0f, -1.0f, nan, std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(room->SetWallLength(Point(1), bad)) << bad;
    EXPECT_FALSE(room->SetWallLength(other->GetPointsList()[1], 2.0f)) << "another item's point";
    EXPECT_FALSE(room->SetWallLength(ControlPointsController::ghostPoint.get(), 2.0f));
    EXPECT_FALSE(room->SetWallLength(nullptr, 2.0f));
    EXPECT_FALSE(other->SetWallLength(other->GetPointsList()[0], 2.0f))
        << "the first of two points ends no wall";
    EXPECT_EQ(Positions(room), before);
    EXPECT_TRUE(probe.changedAt.empty());
}

TEST_F(ControlPointsControllerLengthTest, ATapOnALengthLabelOpensItsFieldAndAddsNoPoint) {
    Room();
    std::vector<ControlPoint*> opened;
    ControlPointsController::showLengthField = [&](ControlPoint* cp) { opened.push_back(cp); };
    // On the text, and beside it within the 48 pixels a finger needs (40 pixels a metre here).
    Click(2.0f, -0.2f);
    Click(2.5f, -0.9f);
    EXPECT_EQ(opened, (std::vector<ControlPoint*>{Point(1), Point(1)}));
    EXPECT_EQ(Positions(room).size(), 4u);
    // On the wall itself, and off the label, a tap still adds a point.
    Click(2.0f, -0.02f);
    EXPECT_EQ(Positions(room).size(), 5u);
    Click(3.0f, -1.6f);
    EXPECT_EQ(Positions(room).size(), 6u);
    EXPECT_EQ(opened.size(), 2u);

    // An item that is not drawn shows no lengths to tap.
    room->SetIsDrawing(false);
    Step();
    Click(1.0f, -0.2f);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(ControlPointsControllerLengthTest, OpeningsStayOnTheWallsThatMoved) {
    PlaceRoom();
    room->SetIsDrawing(false);
    MakeDoor();
    // A door on the right wall, which the new length turns.
    Place(doorPoints, {{4, 0, 1.5f}});
    doorPoints->ReSnapControlPoints();
    doorPoints->OnControlPointsChanged();
    Step(10);
    ASSERT_TRUE(room->SetWallLength(room->GetPointsList()[1], 3.0f));
    Step(20);
    const Vector3 a{3, 0, 0}, b{4, 0, 3};
    const Vector3 door = doorPoints->GetPointsList()[0]->transform()->position();
    const Vector3 along = engine::Normalized(b - a);
    const Vector3 off = door - a - along * engine::Dot(door - a, along);
    EXPECT_LT(glm::length(off), 0.02f) << "on the turned wall";
    EXPECT_NEAR(std::fabs(engine::Dot(doorPoints->GetPointsList()[0]->dir, along)), 1.0f, 1e-3f);
    EXPECT_EQ(Holes(roomDrawer->proceduralRoom()), 1);
}

}  // namespace
