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

// A plan built headless with the default materials, a sun with soft shadows and fog: the
// three-storey house (150 rooms, their doors, windows, shell and a hipped roof) or the 50-room
// floor of the editor.
struct Building {
    engine::Camera* camera = nullptr;

    Building(bool threeFloors, bool topView, int width, int height) {
        engine::Debug::logEnabled = false;
        engine::Application::Reset();
        auto plan =
            threeFloors ? Tovrin::bench::ThreeFloorHouse() : Tovrin::bench::FiftyRoomFloor();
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
        camera->SetTargetSize(width, height);
        auto box = engine::SceneRenderer::VisibleBounds(*built.root);
        if (box)
            camera->FrameBounds(*box,
                                topView ? engine::Vector3(0, -3, 0.5f) : engine::Vector3(1, -1, 1));
    }
    ~Building() { engine::Application::Reset(); }
};

// range(0): 0 perspective view from a corner, 1 orthographic top view; range(1): samples per
// pixel of the offscreen picture (0: none, as a window without multisampling draws); range(2):
// picture height (1280 wide); range(3): 1 the three-storey house, 0 the 50-room floor; range(4):
// 1 the camera slides a little every frame (as while the user turns the view), 0 it stays.
void RenderBuilding(benchmark::State& state) {
    const bool topView = state.range(0) == 1;
    const int samples = static_cast<int>(state.range(1));
    const int width = 1280, height = static_cast<int>(state.range(2));
    const bool house = state.range(3) == 1;
    const bool moving = state.range(4) == 1;
    Building b(house, topView, width, height);
    engine::SceneRenderer::offscreenSamples = samples;
    if (!engine::SceneRenderer::Available()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    // The first frames upload every mesh and texture and merge the settled meshes; they are not
    // what a frame costs.
    for (int i = 0; i < 10; ++i) b.camera->RenderToTexture(width, height);
    int frame = 0;
    for (auto _ : state) {
        if (moving) {
            const float step = (++frame % 20 < 10 ? 0.05f : -0.05f);
            b.camera->transform()->Translate({step, 0, -step});
        }
        auto picture = b.camera->RenderToTexture(width, height);
        benchmark::DoNotOptimize(picture.get());
    }
    const auto& s = engine::SceneRenderer::stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["casters"] = s.shadowCasters;
    state.counters["occluded"] = s.occludedDraws;
    state.SetLabel(std::string(house ? "150 rooms, " : "50 rooms, ") + std::to_string(width) + "x" +
                   std::to_string(height) + ", " + (topView ? "top" : "perspective") +
                   (samples > 1 ? ", " + std::to_string(samples) + "x multisampled" : "") +
                   (moving ? ", camera moving" : ""));
    engine::SceneRenderer::offscreenSamples = 4;
}

}  // namespace

BENCHMARK(RenderBuilding)
    ->Args({0, 0, 720, 1, 0})
    ->Args({1, 0, 720, 1, 0})
    ->Args({0, 4, 720, 1, 0})
    ->Args({0, 0, 800, 1, 0})
    ->Args({0, 0, 800, 1, 1})
    ->Args({0, 0, 800, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
