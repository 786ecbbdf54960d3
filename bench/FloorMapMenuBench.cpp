/*
 * Times the same kind of corner drag, but lets the floor-map menu create the rooms and doors from
 * stored items. The setup builds what the menu works with, namely the app controller, the
 * building, the serializer with its prefabs, and a canvas, before the first item is made. The
 * first room's entry is then switched to draw mode and its corner pressed. Each timed iteration
 * moves the pointer and steps the application once, while an event handler counts the rebuild
 * requests.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "EditorBenchScene.h"
#include "app/DrawerTemplates.h"
#include "app/EditorTemplates.h"
#include "app/MenuTemplates.h"
#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapSerializer.h"
#include "editor/ControlPointsController.h"
#include "editor/Grid.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/menus/UIBaseItem.h"

namespace {

using namespace Corvane::Designer;
using DataModel::FloorMapItem;
using engine::Vector3;

// Makes an item as it would come from saved data, with plan positions turned into the grid's
// normalized ones. The scene's Grid must exist before this is called, because the conversion goes
// through it.
FloorMapItem Stored(const char* type, const std::vector<Vector3>& at) {
    const Grid* grid = ControlPointsController::GetGrid();
    FloorMapItem item;
    item.type = type;
    item.name = type;
    item.normalizedPositions = DataModel::MakeList<Vector3>();
    for (const Vector3& p : at) {
        auto n = grid->GetNormalizedPosition(p);
        item.normalizedPositions->push_back({n.x, n.y, 0.0f});
    }
    return item;
}

// The editor frame of dragging one corner on a floor of 50 rooms of 4 x 3 m with a door on each,
// every item made by the floor-map menu, so that the openings read their parameters from their
// entry and snap onto the rooms the menu lists. Each frame is longer than the throttles: the
// room, the doors, the shell and the roof are rebuilt every frame.
void DragCornerRebuildFrameThroughTheMenu(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    // Comes before any component is created, since clearing later would also drop the handlers
    // that this scene's own components add.
    Corvane::Events::GameEditorEvents::ClearAll();
    engine::Input::SetScreenSize(1280, 800);
    engine::Camera* camera = Tovrin::bench::MakeTopPlanScene();
    engine::GameObject::Create("App")->AddComponent<AppController>();
    engine::Instantiate(Tovrin::EditorBuildingTemplate());
    auto* serializer =
        engine::GameObject::Create("Serializer")
            ->AddComponent<FloorMapSerializer>([](FloorMapSerializer& s) {
                s.controlPointControllerPrefab = Tovrin::ControlPointsControllerTemplate();
                s.roomControllerPrefab = Tovrin::RoomDrawerTemplate();
                s.outsideControllerPrefab = Tovrin::OutsideDrawerTemplate();
                s.openingControllerPrefab = Tovrin::OpeningDrawerTemplate();
                s.roomsContainer = engine::GameObject::Create("Rooms");
                s.openingsContainer = engine::GameObject::Create("Openings");
                s.controlPointsContainer = engine::GameObject::Create("ControlPoints");
            });
    // The current file starts with one empty level, so there is a floor in place before the menu
    // makes its first item.
    serializer->currentFloorMapFile.floors =
        DataModel::MakeList<DataModel::FloorMapLevel>({DataModel::FloorMapLevel{}});
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* canvas = engine::ui::CreateUIObject("Canvas")->AddComponent<engine::ui::Canvas>();
    auto* menu = engine::Instantiate(Tovrin::FloorMapMenuTemplate(), canvas->transform())
                     ->GetComponent<MyUIFloorMapMenu>();
    // Door positions are gathered while the rooms are made, but the doors themselves wait until
    // every room is listed, because they snap onto those rooms.
    std::vector<Vector3> doorsAt;
    UIBaseItem* first = nullptr;
    for (int r = 0; r < 50; ++r) {
        // For r = 27 the column is 7 and the row 2, so the room starts at x = 28, z = 6 and its
        // door sits at (30, 6), halfway along the 4 m wall.
        float x = static_cast<float>(r % 10) * 4.0f, z = static_cast<float>(r / 10) * 3.0f;
        UIBaseItem* e = menu->CreateNewUIItem(
            Stored("Room", {{x, 0, z}, {x + 4, 0, z}, {x + 4, 0, z + 3}, {x, 0, z + 3}}), "Room");
        if (!first) first = e;
        doorsAt.push_back({x + 2.0f, 0, z});
    }
    // One entry holds all 50 doors, so a single opening controller has to re-snap and rebuild them
    // together.
    menu->CreateNewUIItem(Stored("Door", doorsAt), "Door");
    engine::Application::StepFrames(10, 0.11f);
    // Leaving without entering the loop is accepted by the benchmark library only once an error
    // has been reported.
    if (!first) return state.SkipWithError("the menu made no room");
    first->ToggleDrawMode(true, true, true);
    auto screen = [&](float x, float z) {
        Vector3 s = camera->WorldToScreenPoint({x, 0.0f, z});
        return engine::Vector2(s.x, s.y);
    };
    engine::Input::InjectMousePosition(screen(4.0f, 3.0f));
    engine::Input::InjectMouseButton(0, true);
    engine::Application::Step(0.11f);
    // Without a picked corner the loop would time idle frames, so the run ends here instead of
    // giving a misleading figure.
    if (!first->cpc->draggedPoint) return state.SkipWithError("the press picked no corner");
    int shellRebuilds = 0;
    auto token =
        Corvane::Events::GameEditorEvents::OnRequestRebuildBuilding.Add([&] { ++shellRebuilds; });
    int i = 0;
    for (auto _ : state) {
        // The offset runs from 0 to 0.45 m in ten steps and then jumps back: i = 17 gives t =
        // 0.35, which puts the pointer at z = 2.65. The first iteration repeats the press
        // position.
        float t = static_cast<float>(i++ % 10) * 0.05f;
        engine::Input::InjectMousePosition(screen(4.0f, 3.0f - t));
        engine::Application::Step(0.11f);
    }
    Corvane::Events::GameEditorEvents::OnRequestRebuildBuilding.Remove(token);
    // A value of 1 means one rebuild request per timed frame; a lower one means that some frames
    // skipped the work being measured. The max keeps the division defined when no iteration ran.
    state.counters["rebuilds_per_frame"] =
        static_cast<double>(shellRebuilds) / static_cast<double>(std::max(i, 1));
    state.SetLabel("50 rooms, 50 doors made by the menu: room, doors, shell and roof rebuilt");
    engine::Application::Reset();
    Corvane::Events::GameEditorEvents::ClearAll();
}
BENCHMARK(DragCornerRebuildFrameThroughTheMenu)->Unit(benchmark::kMillisecond);

}  // namespace
