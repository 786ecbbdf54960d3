#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/DrawerTemplates.h"
#include "building/BuildingController.h"
#include "building/OutsideController.h"
#include "building/RoomController.h"
#include "editor/EditorTestScene.h"
#include "editor/OpeningController.h"

namespace drawertest {

using namespace editortest;
using Corvane::Designer::BuildingController;
using Corvane::Designer::OpeningController;
using Corvane::Designer::OutsideController;
using Corvane::Designer::ProceduralRoom;
using Corvane::Designer::RoomController;
using Events = Corvane::Events::GameEditorEvents;

// Counts the bus requests that tie rooms, openings and the building together.
struct BusProbe {
    int rebuildBuilding = 0, repositionOpenings = 0, rebuildAllRooms = 0;
    engine::EventToken a, b, c;
    BusProbe() {
        a = Events::OnRequestRebuildBuilding.Add([this] { ++rebuildBuilding; });
        b = Events::OnRequestRepositionOpenings.Add([this] { ++repositionOpenings; });
        c = Events::OnRequestRebuildAllRooms.Add([this] { ++rebuildAllRooms; });
    }
    ~BusProbe() {
        Events::OnRequestRebuildBuilding.Remove(a);
        Events::OnRequestRepositionOpenings.Remove(b);
        Events::OnRequestRebuildAllRooms.Remove(c);
    }
    int Total() const { return rebuildBuilding + repositionOpenings + rebuildAllRooms; }
};

// The editor scene with the live building and a drawer on its room controller, past the first
// throttle interval.
class DrawerScene : public EditorScene {
  protected:
    void SetUp() override {
        EditorScene::SetUp();
        building = engine::Instantiate(Tovrin::EditorBuildingTemplate())
                       ->GetComponent<BuildingController>();
        roomDrawer = MakeRoomDrawer(room);
        Step(10);
    }

    static RoomController* MakeRoomDrawer(ControlPointsController* c) {
        auto* d = engine::Instantiate(Tovrin::RoomDrawerTemplate())->GetComponent<RoomController>();
        d->SetCpc(c);
        d->Init();
        return d;
    }
    // A door item of one opening group, drawn by taps once the room stops drawing.
    OpeningController* MakeDoor(float width = 0.9f) {
        doorPoints = MakeController("Door", false);
        auto* d =
            engine::Instantiate(Tovrin::OpeningDrawerTemplate())->GetComponent<OpeningController>();
        Corvane::Designer::DataModel::FloorMapItem item;
        item.type = "Door";
        item.width = width;
        item.height = 2.1f;
        d->SetCpc(doorPoints);
        d->Build(item);
        d->Init();
        return d;
    }
    // The 4 x 3 room placed directly, then built as after a change.
    void PlaceRoom() {
        Place(room, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
        room->OnControlPointsChanged();
        // Past the queued rebuild and a whole interval after it.
        Step(20);
    }
    // Wall lengths of the room's outline, shortest first.
    static std::vector<float> OutlineLengths(const Corvane::Designer::ProceduralSpace* s) {
        std::vector<float> out;
        const auto& p = s->Points();
        for (size_t i = 0; i < p.size(); ++i)
            out.push_back(glm::length(p[(i + 1) % p.size()] - p[i]));
        std::sort(out.begin(), out.end());
        return out;
    }
    static int Holes(const ProceduralRoom* r) {
        int n = 0;
        for (const auto& w : r->roomWalls) n += w.holes;
        return n;
    }
    static bool HasMesh(const engine::Ref<engine::MeshFilter>& mf) {
        return mf && mf->mesh() && !mf->mesh()->vertices.empty();
    }

    BuildingController* building = nullptr;
    RoomController* roomDrawer = nullptr;
    ControlPointsController* doorPoints = nullptr;
};

}  // namespace drawertest
