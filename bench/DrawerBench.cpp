/*
 * Times whole application steps while one room corner is held and moved, with the points
 * controllers and drawers wired together by hand. The rooms are placed first, then a single
 * controller that carries all the doors, and untimed frames let the scene settle. The mouse press
 * that picks the corner also comes before the timed loop, which only moves the pointer and steps
 * the application.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "EditorBenchScene.h"
#include "app/DrawerTemplates.h"
#include "app/EditorTemplates.h"
#include "building/BuildingController.h"
#include "building/RoomController.h"
#include "editor/ControlPointsController.h"
#include "editor/Grid.h"
#include "editor/OpeningController.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace {

using namespace Corvane::Designer;
using engine::Vector3;

ControlPointsController* MakePoints(bool isRoom) {
    return Tovrin::bench::MakePoints(isRoom ? "Room" : "Door", false, false);
}
using Tovrin::bench::Place;

// A frame of dragging one corner on a floor of 50 rooms of 4 x 3 m with a door on each, in
// which the throttle lets everything through: the dragged room with its holes, the doors
// re-snapped and rebuilt, then the shell and roof of all 50 rooms.
void DragCornerRebuildFrame(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    // Static, so it is cleared here and again at the end to keep one run's value out of the next.
    ControlPointsController::roomControllers = nullptr;
    engine::Input::SetScreenSize(1280, 800);
    engine::Camera* camera = Tovrin::bench::MakeTopPlanScene();
    engine::Instantiate(Tovrin::EditorBuildingTemplate());
    std::vector<ControlPointsController*> rooms;
    for (int r = 0; r < 50; ++r) {
        ControlPointsController* c = MakePoints(true);
        // Ten rooms to a row: r = 13 gives column 3 and row 1, so x = 12 and z = 3. The row relies
        // on integer division before the cast.
        float x = static_cast<float>(r % 10) * 4.0f, z = static_cast<float>(r / 10) * 3.0f;
        Place(c, {{x, 0, z}, {x + 4, 0, z}, {x + 4, 0, z + 3}, {x, 0, z + 3}});
        auto* d = engine::Instantiate(Tovrin::RoomDrawerTemplate())->GetComponent<RoomController>();
        d->SetCpc(c);
        d->Init();
        rooms.push_back(c);
    }
    ControlPointsController* doors = MakePoints(false);
    auto* d =
        engine::Instantiate(Tovrin::OpeningDrawerTemplate())->GetComponent<OpeningController>();
    DataModel::FloorMapItem item;
    item.type = "Door";
    item.width = 0.9f;
    item.height = 2.1f;
    d->SetCpc(doors);
    d->Build(item);
    d->Init();
    for (int r = 0; r < 50; ++r)
        Place(doors,
              {{static_cast<float>(r % 10) * 4.0f + 2.0f, 0, static_cast<float>(r / 10) * 3.0f}});
    // Run once after all 50 doors are placed, when the rooms they snap to already exist.
    doors->ReSnapControlPoints();
    doors->OnControlPointsChanged();
    engine::Application::StepFrames(10, 0.11f);
    rooms[0]->SetIsDrawing(true);
    auto screen = [&](float x, float z) {
        Vector3 s = camera->WorldToScreenPoint({x, 0.0f, z});
        return engine::Vector2(s.x, s.y);
    };
    // Rooms 0, 1, 10 and 11 all have a corner at (4, 3), but only room 0 was put into draw mode.
    // The button is never released, so the drag lasts through the loop.
    engine::Input::InjectMousePosition(screen(4.0f, 3.0f));
    engine::Input::InjectMouseButton(0, true);
    engine::Application::Step(0.11f);
    // After this error the loop below runs no iterations, which leaves i at 0.
    if (!rooms[0]->draggedPoint) state.SkipWithError("the press picked no corner");
    // Shows that each frame did rebuild the building.
    int shellRebuilds = 0;
    auto token =
        Corvane::Events::GameEditorEvents::OnRequestRebuildBuilding.Add([&] { ++shellRebuilds; });
    int i = 0;
    for (auto _ : state) {
        float t = static_cast<float>(i++ % 10) * 0.05f;
        engine::Input::InjectMousePosition(screen(4.0f, 3.0f - t));
        // Longer than the throttle: every frame rebuilds.
        engine::Application::Step(0.11f);
    }
    // The handler holds a reference to the local counter, so it must be gone before the function
    // returns.
    Corvane::Events::GameEditorEvents::OnRequestRebuildBuilding.Remove(token);
    state.counters["rebuilds_per_frame"] =
        static_cast<double>(shellRebuilds) / static_cast<double>(std::max(i, 1));
    state.SetLabel("50 rooms, 50 doors: room, doors, shell and roof rebuilt");
    engine::Application::Reset();
    ControlPointsController::roomControllers = nullptr;
}
BENCHMARK(DragCornerRebuildFrame)->Unit(benchmark::kMillisecond);

}  // namespace
