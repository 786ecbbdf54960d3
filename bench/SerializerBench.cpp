/*
 * Times the data side of the editor on the fifty-room floor: loading the project text, writing it
 * back, and a frame of dragging a room corner after a load. The benchmarks share one setup, which
 * empties the engine and the static event lists, then builds the scene, the serializer and the
 * menus and runs a frame before handing the serializer over. The plan goes in as text through the
 * serializer, and the drag then finds its room through the menu's entries. Since engine, events
 * and menu instance are global, a benchmark that runs to its end clears the first two again.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "BenchPlans.h"
#include "EditorBenchScene.h"
#include "app/DrawerTemplates.h"
#include "app/EditorTemplates.h"
#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapSerializer.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/menus/UIBaseItem.h"
#include "ui/menus/UIFloorsMenu.h"
#include "ui/menus/UIOpeningItem.h"
#include "ui/menus/UIRoomItem.h"

namespace {

using namespace Corvane::Designer;
using DataModel::FloorMapItemType;
using Events = Corvane::Events::GameEditorEvents;
using engine::GameObject;

// A menu entry with a name label; openings also with their three size sliders.
engine::Template Entry(FloorMapItemType type) {
    // Everything but rooms and outside areas counts as an opening, so of the five types the menu
    // registers, Door, Window and Opening get sliders.
    const bool opening = type != FloorMapItemType::Room && type != FloorMapItemType::Outside;
    // The flag is captured by value: the template is returned and its lambda runs after Entry has
    // ended.
    return {"Entry", [opening](engine::Transform* parent) {
                GameObject* go = engine::ui::CreateUIObject("Entry", parent);
                auto* name = engine::ui::CreateUIObject("Name", go->transform())
                                 ->AddComponent<engine::ui::Text>();
                if (!opening) {
                    go->AddComponent<UIRoomItem>([&](UIRoomItem& e) { e.nameInputText = name; });
                    return go;
                }
                auto slider = [&](const char* n) {
                    auto* s = engine::ui::CreateUIObject(n, go->transform())
                                  ->AddComponent<engine::ui::Slider>();
                    s->maxValue = 5.0f;
                    return s;
                };
                auto *w = slider("Width"), *h = slider("Height"), *y = slider("YPos");
                go->AddComponent<UIOpeningItem>([&](UIOpeningItem& e) {
                    e.nameInputText = name;
                    e.widthInput = w;
                    e.heightInput = h;
                    e.yposInput = y;
                });
                return go;
            }};
}

// The editor's data side over the top plan view and the live building.
FloorMapSerializer* MakeEditor(engine::Camera** camera = nullptr) {
    // Resetting here as well as at the end of the benchmarks covers one that left early through
    // SkipWithError, whose scene and event handlers would otherwise still be there.
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    Events::ClearAll();
    engine::Input::SetScreenSize(1280, 800);
    engine::Camera* cam = Tovrin::bench::MakeTopPlanScene();
    // Optional output: only the drag needs the camera, to turn world points into mouse positions.
    if (camera) *camera = cam;
    GameObject::Create("AppController")->AddComponent<AppController>();
    engine::Instantiate(Tovrin::EditorBuildingTemplate());
    auto* serializer = GameObject::Create("FloorMapSerializer")
                           ->AddComponent<FloorMapSerializer>([](FloorMapSerializer& s) {
                               s.controlPointControllerPrefab =
                                   Tovrin::ControlPointsControllerTemplate();
                               s.roomControllerPrefab = Tovrin::RoomDrawerTemplate();
                               s.outsideControllerPrefab = Tovrin::OutsideDrawerTemplate();
                               s.openingControllerPrefab = Tovrin::OpeningDrawerTemplate();
                           });
    GameObject::Create("FloorsMenu")->AddComponent<UIFloorsMenu>();
    auto* entries =
        engine::ui::CreateUIObject("Entries")->GetComponent<engine::ui::RectTransform>();
    GameObject::Create("FloorMapMenu")->AddComponent<MyUIFloorMapMenu>([&](MyUIFloorMapMenu& m) {
        m.containerRect = entries;
        // One menu item for each type, each with its own template.
        for (FloorMapItemType t :
             {FloorMapItemType::Room, FloorMapItemType::Door, FloorMapItemType::Window,
              FloorMapItemType::Opening, FloorMapItemType::Outside}) {
            MyMenuItem item;
            item.type = t;
            item.UIItemPrefab = Entry(t);
            m.menuItems.push_back(item);
        }
    });
    engine::Application::Step(0.11f);
    return serializer;
}

// Counts items of every type on the first floor, openings included, so the label can show more
// than 50. The plan must have a floor list with at least one floor, and that floor a list of
// spaces.
size_t ItemCount(const DataModel::FloorMapV2& plan) {
    return plan.floors->front().spaces->size();
}

// Opening the reference floor in the editor: the project text read, one entry, controller and
// drawer per item with its points, and the first frame, in which every drawer builds.
void OpenFiftyRoomFloor(benchmark::State& state) {
    FloorMapSerializer* serializer = MakeEditor();
    const auto plan = Tovrin::bench::FiftyRoomFloor();
    // Written once before the loop, so that the measured time holds only the reading of the text.
    const std::string text = DataModel::SerializeFloorMap(plan);
    for (auto _ : state) {
        // The previous load is cleared off the clock, and the frame after it also runs untimed, so
        // that work the clear leaves for that frame is not charged to the load.
        state.PauseTiming();
        Events::OnRequestClearAll.Invoke(true, true, true);
        engine::Application::Step(0.11f);
        state.ResumeTiming();
        serializer->DeserializeToScene(text);
        engine::Application::Step(0.11f);
    }
    state.SetLabel(std::to_string(ItemCount(plan)) + " items, entries and drawers built");
    engine::Application::Reset();
    Events::ClearAll();
}
BENCHMARK(OpenFiftyRoomFloor)->Unit(benchmark::kMillisecond);

// Saving it: the shown floor's items gathered from the menu and the project text written.
void SaveFiftyRoomFloor(benchmark::State& state) {
    FloorMapSerializer* serializer = MakeEditor();
    const auto plan = Tovrin::bench::FiftyRoomFloor();
    serializer->DeserializeToScene(DataModel::SerializeFloorMap(plan));
    // Lets the frames that follow a load pass first, 0.55 s of engine time, so that the loop times
    // saving alone.
    engine::Application::StepFrames(5, 0.11f);
    size_t bytes = 0;
    // Keeps the size of the last text written, for the counter below; 51200 bytes would show as 50
    // kB.
    for (auto _ : state) bytes = serializer->SerializeScene().size();
    state.counters["text_kB"] = static_cast<double>(bytes) / 1024.0;
    state.SetLabel(std::to_string(ItemCount(plan)) + " items");
    engine::Application::Reset();
    Events::ClearAll();
}
BENCHMARK(SaveFiftyRoomFloor)->Unit(benchmark::kMillisecond);

// A frame of dragging one corner of the restored floor, where openings find the rooms they snap
// onto through the menu's entries: the dragged room, every opening re-snapped, shell and roof.
void DragCornerOnRestoredFloorFrame(benchmark::State& state) {
    engine::Camera* camera = nullptr;
    FloorMapSerializer* serializer = MakeEditor(&camera);
    serializer->DeserializeToScene(DataModel::SerializeFloorMap(Tovrin::bench::FiftyRoomFloor()));
    engine::Application::StepFrames(10, 0.11f);
    UIBaseItem* room = nullptr;
    // No break is needed: once room is set, the test fails for later entries, so the first room
    // wins.
    for (UIBaseItem* e : MyUIFloorMapMenu::instance->Entries())
        if (!room && e->sequencingItemType == FloorMapItemType::Room) room = e;
    if (!room || !room->cpc) return state.SkipWithError("no room entry was restored");
    room->ToggleDrawMode(true, true, false);
    // A copy of the third point's starting position. The offsets below are all taken from it, so
    // the drag does not drift as the corner moves.
    const engine::Vector3 corner = room->cpc->GetPointsWorldPositionList().at(2);
    // Shifts the corner by dz along world z and projects it, dropping the depth.
    auto screen = [&](float dz) {
        engine::Vector3 p = camera->WorldToScreenPoint(corner + engine::Vector3(0, 0, dz));
        return engine::Vector2(p.x, p.y);
    };
    // The pointer must be on the corner before the button goes down, and the frame lets the editor
    // handle the press before draggedPoint is checked. The button is not released, so the loop
    // continues the same drag.
    engine::Input::InjectMousePosition(screen(0.0f));
    engine::Input::InjectMouseButton(0, true);
    engine::Application::Step(0.11f);
    // Without this check a missed press would go on to time frames in which nothing is dragged.
    if (!room->cpc->draggedPoint) return state.SkipWithError("the press picked no corner");
    int i = 0;
    for (auto _ : state) {
        // The offset runs through ten positions and jumps back: i = 0 gives 0, i = 9 gives -0.45,
        // i = 10 gives 0 again. The pointer thus moves on every frame after the first, yet stays
        // within 0.45 of the start however many iterations run.
        engine::Input::InjectMousePosition(screen(-0.05f * static_cast<float>(i++ % 10)));
        // Longer than the throttle: every frame rebuilds.
        engine::Application::Step(0.11f);
    }
    state.SetLabel("50 rooms and their openings restored through the menu");
    engine::Application::Reset();
    Events::ClearAll();
}
BENCHMARK(DragCornerOnRestoredFloorFrame)->Unit(benchmark::kMillisecond);

}  // namespace
