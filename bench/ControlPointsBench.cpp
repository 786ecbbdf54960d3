#include <benchmark/benchmark.h>

#include <vector>

#include "EditorBenchScene.h"
#include "editor/ControlPointsController.h"
#include "editor/Grid.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace {

using Corvane::Designer::ControlPointsController;
using engine::Vector3;

// The editor's own share of one frame while a corner is dragged on a floor of 50 rooms of
// 4 x 3 m (200 points with their labels): the pointer ray through every point's collider,
// snapping, the dragged point, the outline and the labels. Rebuilding the rooms is left out.
void DragCornerFrame(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    engine::Input::SetScreenSize(1280, 800);
    engine::Camera* camera = Tovrin::bench::MakeTopPlanScene();
    std::vector<ControlPointsController*> rooms;
    for (int r = 0; r < 50; ++r) {
        ControlPointsController* c = Tovrin::bench::MakePoints("Room", true, true);
        float x = static_cast<float>(r % 10) * 4.0f, z = static_cast<float>(r / 10) * 3.0f;
        Tovrin::bench::Place(c, {{x, 0, z}, {x + 4, 0, z}, {x + 4, 0, z + 3}, {x, 0, z + 3}});
        c->isDrawing = r == 0;
        rooms.push_back(c);
    }
    engine::Application::StepFrames(2, 1.0f / 60.0f);
    for (size_t r = 1; r < rooms.size(); ++r) rooms[r]->SetIsDrawing(false);
    rooms[0]->SetIsDrawing(true);
    auto screen = [&](float x, float z) {
        Vector3 s = camera->WorldToScreenPoint({x, 0.0f, z});
        return engine::Vector2(s.x, s.y);
    };
    engine::Input::InjectMousePosition(screen(4.0f, 3.0f));
    engine::Input::InjectMouseButton(0, true);
    engine::Application::Step(1.0f / 60.0f);
    if (!rooms[0]->draggedPoint) state.SkipWithError("the press picked no corner");
    int i = 0;
    for (auto _ : state) {
        float t = static_cast<float>(i++ % 20) * 0.05f;
        engine::Input::InjectMousePosition(screen(4.0f + t, 3.0f + t));
        engine::Application::Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(rooms[0]->draggedPoint.get());
    state.SetLabel("50 rooms, 200 points, one corner dragged");
    engine::Application::Reset();
}
BENCHMARK(DragCornerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
