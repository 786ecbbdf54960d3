#include <benchmark/benchmark.h>

#include <vector>

#include "EditorBenchScene.h"
#include "app/DrawerTemplates.h"
#include "building/RoomController.h"
#include "editor/RoomPlanLabel.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

using namespace Corvane::Designer;
using engine::Vector3;

// A floor of 150 rooms, every other one L-shaped, each with its name and area on the plan.
struct LabelledFloor {
    engine::Camera* camera = nullptr;
    std::vector<engine::GameObject*> labels;
};

LabelledFloor MakeFloor() {
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    ControlPointsController::roomControllers = nullptr;
    engine::Input::SetScreenSize(1280, 800);
    LabelledFloor f;
    f.camera = Tovrin::bench::MakeTopPlanScene();
    for (int r = 0; r < 150; ++r) {
        ControlPointsController* c = Tovrin::bench::MakePoints("Room", true, false);
        const float x = static_cast<float>(r % 15) * 4.0f - 10.0f;
        const float z = static_cast<float>(r / 15) * 3.0f - 8.0f;
        if (r % 2)
            Tovrin::bench::Place(c, {{x, 0, z},
                                     {x + 4, 0, z},
                                     {x + 4, 0, z + 1.5f},
                                     {x + 2, 0, z + 1.5f},
                                     {x + 2, 0, z + 3},
                                     {x, 0, z + 3}});
        else
            Tovrin::bench::Place(c, {{x, 0, z}, {x + 4, 0, z}, {x + 4, 0, z + 3}, {x, 0, z + 3}});
        auto* d = engine::Instantiate(Tovrin::RoomDrawerTemplate())->GetComponent<RoomController>();
        d->seq.name = "Room " + std::to_string(r + 1);
        d->SetCpc(c);
        d->Init();
        f.labels.push_back(d->GetComponentInChildren<Tovrin::RoomPlanLabel>(true)->gameObject());
    }
    engine::Application::StepFrames(20, 0.02f);
    return f;
}

// One frame of the editor while the view zooms, the labels on (state.range(0) = 1) or off: the
// labels take a new size every frame, and each checks that it still fits its room.
void ZoomFrameWith150RoomLabels(benchmark::State& state) {
    LabelledFloor f = MakeFloor();
    const bool shown = state.range(0) != 0;
    for (engine::GameObject* l : f.labels) l->SetActive(shown);
    float size = 20.0f;
    for (auto _ : state) {
        size = size > 30.0f ? 20.0f : size + 0.1f;
        f.camera->orthographicSize = size;
        engine::Application::Step(0.02f);
    }
    state.SetLabel(shown ? "labels" : "no labels");
    engine::Application::Reset();
}

}  // namespace

BENCHMARK(ZoomFrameWith150RoomLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
