#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchPlans.h"
#include "app/EditorScene.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/imgui/WidgetRoles.h"

namespace {

namespace fs = std::filesystem;

// The interface's share of one editor frame on the 50-room floor with the mouse over the plan:
// the event system (layout, hit test, hover), the canvases' late layout and the draw list with
// the controls' looks, beside a floor-map menu of every item. Only the GL drawing is left out.
void EditorInterfaceFrame(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    engine::Input::SetScreenSize(1280, 800);
    const fs::path plan = fs::temp_directory_path() /
                          ("vexlo-editor-ui-bench-" + std::to_string(::getpid()) + ".json");
    Tovrin::bench::WritePlanFile(Tovrin::bench::FiftyRoomFloor(), plan.string());
    engine::SceneManager::SetActiveScene(
        engine::SceneManager::CreateScene(Tovrin::kEditorSceneName));
    Tovrin::BuildEditorScene(plan.string());
    engine::Input::InjectMousePosition({400.0f, 400.0f});
    engine::Application::StepFrames(5, 1.0f / 60.0f);
    size_t graphics = 0;
    for (auto _ : state) {
        if (engine::ui::EventSystem* es = engine::ui::EventSystem::current) es->Update();
        for (engine::ui::Canvas* c : engine::ui::Canvas::RootCanvasesInDrawOrder()) c->LateUpdate();
        auto items = engine::ui::Canvas::BuildDrawList();
        auto roles = engine::ui::CollectWidgetRoles();
        benchmark::DoNotOptimize(items.data());
        benchmark::DoNotOptimize(roles.size());
        graphics = items.size();
    }
    state.counters["graphics"] = static_cast<double>(graphics);
    state.SetLabel("50 rooms, editor interface with the floor-map menu, 1280x800");
    engine::Application::Reset();
    std::error_code ec;
    fs::remove(plan, ec);
}

}  // namespace

BENCHMARK(EditorInterfaceFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
