#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchPlans.h"
#include "app/BuildingTemplates.h"
#include "app/DrawerTemplates.h"
#include "app/EditorHistory.h"
#include "app/EditorScene.h"
#include "app/EditorTemplates.h"
#include "app/MenuTemplates.h"
#include "app/PlanHistory.h"
#include "app/SettingsTemplates.h"
#include "app/UiTemplates.h"
#include "core/GameEditorEvents.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapSerializer.h"
#include "editor/ControlPoint.h"
#include "editor/ControlPointsController.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/platform/Storage.h"
#include "ui/menus/MyUIFloorMapMenu.h"
#include "ui/menus/UIBaseItem.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Designer::DataModel::FloorMapV2;
constexpr float kDt = 1.0f / 60.0f;

// The plain editor headless on a plan file of `plan`, in a data folder of its own.
class EditorOn {
  public:
    explicit EditorOn(const FloorMapV2& plan)
        : dir_(fs::temp_directory_path() / ("vexlo_bench_history_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Storage::SetOverride(dir_.string());
        Tovrin::RegisterUiTemplates();
        Tovrin::RegisterBuildingTemplates();
        Tovrin::RegisterEditorTemplates();
        Tovrin::RegisterDrawerTemplates();
        Tovrin::RegisterMenuTemplates();
        Tovrin::RegisterSettingsTemplates();
        engine::Application::Reset();
        Corvane::Events::GameEditorEvents::ClearAll();
        engine::Input::SetScreenSize(1280, 800);
        Tovrin::bench::WritePlanFile(plan, (dir_ / "plan.json").string());
        Tovrin::BuildEditorScene((dir_ / "plan.json").string());
        engine::Application::StepFrames(10, kDt);
    }
    ~EditorOn() {
        engine::Application::Reset();
        engine::Storage::ClearOverride();
        fs::remove_all(dir_);
    }

  private:
    fs::path dir_;
};

// One corner of a room moved a little, as a finished drag leaves it.
void MoveACorner(int room, float by) {
    auto entries = Corvane::Designer::MyUIFloorMapMenu::instance->Entries();
    auto* cpc = entries[static_cast<size_t>(room) % entries.size()]->cpc.get();
    engine::Transform* t = cpc->GetPointsList().front()->transform();
    t->SetPosition(t->position() + engine::Vector3(by, 0.0f, 0.0f));
    cpc->OnControlPointsChanged();
    Tovrin::EditorHistory::RecordStep();
    engine::Application::StepFrames(1, kDt);
}

// Undo, then redo, of a corner drag on the 50-room floor: from the call to the end of the
// frame that shows it (items rebuilt, interface laid out; headless, so no GL drawing). The
// counters split the call from its frame.
void UndoRedoOnFiftyRoomFloor(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    EditorOn editor(Tovrin::bench::FiftyRoomFloor());
    Tovrin::EditorHistory* history = Tovrin::EditorHistory::instance.get();
    if (!history || Corvane::Designer::MyUIFloorMapMenu::instance->Entries().size() < 50)
        return state.SkipWithError("the editor did not open the plan");
    MoveACorner(17, 0.5f);
    // The building's throttled rebuild of the drag is over before the clock starts.
    engine::Application::StepFrames(10, kDt);
    double callMs = 0, frameMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool undone = history->CanUndo() ? history->Undo() : history->Redo();
        const auto t1 = std::chrono::steady_clock::now();
        engine::Application::StepFrames(1, kDt);
        const auto t2 = std::chrono::steady_clock::now();
        callMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        frameMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        if (!undone) state.SkipWithError("nothing to undo or redo");
    }
    state.counters["call_ms"] = callMs / state.iterations();
    state.counters["frame_ms"] = frameMs / state.iterations();
    // The same frame without an undo, for comparison.
    const auto idle = std::chrono::steady_clock::now();
    engine::Application::StepFrames(20, kDt);
    state.counters["idle_frame_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - idle).count() /
        20;
    state.SetLabel("50 rooms with their doors and windows; one room changes");
}

// For comparison, the step put back the plain way: the whole text read into the editor again,
// every item made anew.
void WholeReloadOfFiftyRoomFloor(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    EditorOn editor(Tovrin::bench::FiftyRoomFloor());
    auto* serializer = engine::FindObjectOfType<Corvane::Designer::FloorMapSerializer>();
    const std::string text = serializer->SerializeScene();
    for (auto _ : state) {
        Corvane::Events::GameEditorEvents::OnRequestClearAll.Invoke(true, true, true);
        serializer->DeserializeToScene(text);
        engine::Application::StepFrames(1, kDt);
    }
    state.SetLabel("50 rooms with their doors and windows, all made again");
}

// The history's look at the plan after a finished input: the whole 3-floor text made and
// compared with the current step.
void StepTakenOn150RoomHouse(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    EditorOn editor(Tovrin::bench::ThreeFloorHouse());
    int room = 0;
    for (auto _ : state) {
        ++room;
        MoveACorner(room, room % 2 ? 0.5f : -0.5f);
    }
    state.SetLabel("3 floors, 150 rooms; the frame with the step");
}

// The memory of 100 steps of the 150-room house, each moving one room's corner.
void HundredStepsOf150RoomHouse(benchmark::State& state) {
    FloorMapV2 plan = Tovrin::bench::ThreeFloorHouse();
    const std::string text = Corvane::Designer::DataModel::SerializeFloorMap(plan);
    std::size_t bytes = 0;
    for (auto _ : state) {
        Tovrin::PlanHistory history;
        history.Reset(text);
        for (int step = 0; step < 100; ++step) {
            auto& level = (*plan.floors)[static_cast<size_t>(step) % plan.floors->size()];
            auto& room = (*level.spaces)[static_cast<size_t>(step * 7) % level.spaces->size()];
            auto points = *room.normalizedPositions;
            points.front().x += 0.001f;
            room.normalizedPositions = Corvane::Designer::DataModel::MakeList(points);
            history.Push(Corvane::Designer::DataModel::SerializeFloorMap(plan));
        }
        bytes = history.BytesHeld();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["held_bytes"] = static_cast<double>(bytes);
    state.counters["held_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.SetLabel("101 texts of " + std::to_string(text.size() / 1024) + " KiB each");
}

}  // namespace

BENCHMARK(UndoRedoOnFiftyRoomFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WholeReloadOfFiftyRoomFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(StepTakenOn150RoomHouse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(HundredStepsOf150RoomHouse)->Unit(benchmark::kMillisecond)->Iterations(3);
