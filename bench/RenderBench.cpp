#include <benchmark/benchmark.h>

#include "BenchPlans.h"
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
        auto plan = Tovrin::bench::ThreeFloorHouse();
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

// range(0): 0 perspective view from a corner, 1 orthographic top view; range(1): samples per
// pixel of the offscreen picture (0: none, as a window without multisampling draws).
void RenderBuilding(benchmark::State& state) {
    const bool topView = state.range(0) == 1;
    const int samples = static_cast<int>(state.range(1));
    Building b(topView);
    engine::SceneRenderer::offscreenSamples = samples;
    if (!engine::SceneRenderer::Available()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    // The first frames upload every mesh and texture and merge the settled meshes; they are not
    // what a frame costs.
    for (int i = 0; i < 10; ++i) b.camera->RenderToTexture(1280, 720);
    for (auto _ : state) {
        auto picture = b.camera->RenderToTexture(1280, 720);
        benchmark::DoNotOptimize(picture.get());
    }
    const auto& s = engine::SceneRenderer::stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["casters"] = s.shadowCasters;
    state.SetLabel(std::string("150 rooms, 1280x720, ") + (topView ? "top" : "perspective") +
                   (samples > 1 ? ", " + std::to_string(samples) + "x multisampled" : ""));
    engine::SceneRenderer::offscreenSamples = 4;
}

}  // namespace

BENCHMARK(RenderBuilding)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 4})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
