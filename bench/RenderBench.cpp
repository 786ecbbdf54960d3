#include <benchmark/benchmark.h>

#include "app/GridPlan.h"
#include "app/PlanBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"

namespace {

// Three stacked storeys of 50 rooms each (150 rooms, their doors, windows, shell and a hipped
// roof), built headless with the default materials, a sun with soft shadows and fog.
struct Building {
    engine::Camera* camera = nullptr;

    explicit Building(bool topView) {
        engine::Debug::logEnabled = false;
        engine::Application::Reset();
        auto plan = Tovrin::GridPlan(50, 1);
        const auto level = plan.floors->front();
        plan.floors->clear();
        for (int i = 0; i < 3; ++i) {
            auto copy = level;
            copy.uniqueId = "00000000-0000-4000-8000-00000000000" + std::to_string(i);
            plan.floors->push_back(copy);
        }
        auto built = Tovrin::BuildPlan(plan);
        engine::MaterialLibrary::ApplyDefaults(built.root);

        auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
        sun->transform()->SetRotation(engine::Euler(50, 30, 0));
        sun->shadows = engine::LightShadows::Soft;
        sun->shadowStrength = 0.8f;
        engine::RenderSettings::fog = true;

        auto* go = engine::GameObject::Create("Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<engine::Camera>();
        camera->orthographic = topView;
        camera->SetTargetSize(1280, 720);
        auto box = engine::SceneRenderer::VisibleBounds(*built.root);
        if (box)
            camera->FrameBounds(*box,
                                topView ? engine::Vector3(0, -3, 0.5f) : engine::Vector3(1, -1, 1));
    }
    ~Building() { engine::Application::Reset(); }
};

void RenderBuilding(benchmark::State& state) {
    const bool topView = state.range(0) == 1;
    Building b(topView);
    if (!engine::SceneRenderer::Available()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    // The first frame uploads every mesh and texture; it is not what a frame costs.
    b.camera->RenderToTexture(1280, 720);
    for (auto _ : state) {
        auto picture = b.camera->RenderToTexture(1280, 720);
        benchmark::DoNotOptimize(picture.get());
    }
    const auto& s = engine::SceneRenderer::stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["casters"] = s.shadowCasters;
    state.SetLabel(std::string("150 rooms, 1280x720, ") + (topView ? "top" : "perspective"));
}

}  // namespace

BENCHMARK(RenderBuilding)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
