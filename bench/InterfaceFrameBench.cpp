#include <benchmark/benchmark.h>

#include "BenchPlans.h"
#include "app/ViewerScene.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/imgui/WidgetRoles.h"

namespace {

// The interface's share of one window frame of the viewer on the 3-floor house, with the mouse
// resting over the scene: the event system (layout, hit test, hover), the canvases' late layout,
// the draw list with the controls' looks, and the camera lookup. Only the GL drawing is left out.
void InterfaceFrame(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    engine::Input::SetScreenSize(1280, 800);
    const auto plan = Tovrin::bench::ThreeFloorHouse();
    Tovrin::BuildViewerScene(&plan, "Three floors");
    engine::Input::InjectMousePosition({640.0f, 400.0f});
    engine::Application::StepFrames(2, 1.0f / 60.0f);
    for (auto _ : state) {
        if (engine::ui::EventSystem* es = engine::ui::EventSystem::current) es->Update();
        for (engine::ui::Canvas* c : engine::ui::Canvas::RootCanvasesInDrawOrder()) c->LateUpdate();
        auto items = engine::ui::Canvas::BuildDrawList();
        auto roles = engine::ui::CollectWidgetRoles();
        engine::Camera* camera = engine::Camera::main();
        benchmark::DoNotOptimize(items.data());
        benchmark::DoNotOptimize(roles.size());
        benchmark::DoNotOptimize(camera);
    }
    state.SetLabel("150 rooms, viewer interface, 1280x800");
    engine::Application::Reset();
}

}  // namespace

BENCHMARK(InterfaceFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
