/*
 * Checks that a scene tree can be exported under the names users gave its items while the scene
 * objects get their own names back. A room and a door are drawn, moved under one root and
 * collected while an ExportNaming object is alive; the names are compared during its life and
 * after it.
 */
#include <gtest/gtest.h>

#include "building/DrawerTestScene.h"
#include "core/ExportNaming.h"
#include "engine/export/ModelCollector.h"

using namespace drawertest;
using Corvane::Designer::ExportNaming;

namespace {

class ExportNamingTest : public DrawerScene {};

// Keeps the order and any duplicates of the nodes.
std::vector<std::string> NodeNames(const engine::ExportModel& m) {
    std::vector<std::string> out;
    for (const auto& n : m.nodes) out.push_back(n.name);
    return out;
}
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(ExportNamingTest, TheExportSeesTheItemsNamesAndTheSceneKeepsItsOwn) {
    PlaceRoom();
    roomDrawer->seq.name = "Kitchen";
    room->SetIsDrawing(false);
    OpeningController* door = MakeDoor();
    door->seq.name = "Front door";
    // Two control points give the door two positions, and the export is expected to number them
    // "Front door 1" and "Front door 2".
    Place(doorPoints, {{2, 0, 0}, {4, 0, 1.5f}});
    doorPoints->ReSnapControlPoints();
    doorPoints->OnControlPointsChanged();
    Step(10);
    GameObject* root = GameObject::Create("Export");
    roomDrawer->transform()->SetParent(root->transform());
    door->transform()->SetParent(root->transform());
    // Taken before the renaming starts, as these are the names that must return.
    const std::string roomName = roomDrawer->gameObject()->name;
    const std::string floorName = roomDrawer->proceduralRoom()->floor->gameObject()->name;

    std::vector<std::string> names;
    {
        // The renaming lasts as long as this object: names change in its constructor and come back
        // at the end of the block. Collecting has to happen inside.
        const ExportNaming naming(root);
        EXPECT_EQ(roomDrawer->gameObject()->name, "Kitchen");
        names = NodeNames(engine::ModelCollector::Collect(root));
    }
    EXPECT_TRUE(Has(names, "Kitchen")) << "the room";
    EXPECT_TRUE(Has(names, "Kitchen " + floorName)) << "and its parts";
    EXPECT_TRUE(Has(names, "Front door 1"));
    EXPECT_TRUE(Has(names, "Front door 2")) << "one per position of the item";
    EXPECT_FALSE(Has(names, roomName));

    EXPECT_EQ(roomDrawer->gameObject()->name, roomName) << "the scene's names come back";
    EXPECT_EQ(roomDrawer->proceduralRoom()->floor->gameObject()->name, floorName);
    // A null root is accepted and has nothing to rename.
    EXPECT_NO_FATAL_FAILURE(ExportNaming(nullptr));
}

}  // namespace
