#include <benchmark/benchmark.h>

#include <string>

#include "BenchPlans.h"
#include "app/PlanBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"

namespace {

// The three-storey house (150 rooms) from a corner at 1280x720 under a sun with soft shadows,
// its shell and roofs faded as the presentation view fades them. range(0): the shell's and the
// roofs' alpha in percent; range(1): 1 their materials fade, 0 they stay opaque materials.
void RenderFadedHouse(benchmark::State& state) {
    const float alpha = static_cast<float>(state.range(0)) / 100.0f;
    const bool fading = state.range(1) == 1;
    const int width = 1280, height = 720;
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    auto built = Tovrin::BuildPlan(Tovrin::bench::ThreeFloorHouse());
    engine::MaterialLibrary::ApplyDefaults(built.root);
    auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->transform()->SetRotation(engine::Euler(50, 30, 0));
    sun->shadows = engine::LightShadows::Soft;
    sun->shadowStrength = 0.8f;
    engine::RenderSettings::fog = true;
    auto* go = engine::GameObject::Create("Camera");
    go->tag = "MainCamera";
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetTargetSize(width, height);
    if (auto box = engine::SceneRenderer::VisibleBounds(*built.root))
        camera->FrameBounds(*box, engine::Vector3(1, -1, 1));
    engine::SceneRenderer::offscreenSamples = 0;
    if (!engine::SceneRenderer::Available()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    if (fading)
        for (const char* tag : {"ExteriorWall", "Roof"})
            for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tag))
                if (auto* r = g->GetComponent<engine::MeshRenderer>(); r && r->sharedMaterial()) {
                    r->sharedMaterial()->renderMode = engine::Material::RenderMode::Fade;
                    r->sharedMaterial()->color.a = alpha;
                }

    // The first frames upload every mesh and texture and merge the settled meshes.
    for (int i = 0; i < 10; ++i) camera->RenderToTexture(width, height);
    for (auto _ : state) {
        auto picture = camera->RenderToTexture(width, height);
        benchmark::DoNotOptimize(picture.get());
    }
    const auto& s = engine::SceneRenderer::stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["occluded"] = s.occludedDraws;
    // What a fader on the shell measures: the distance from the camera to the floors' origin.
    state.counters["camera_m"] = engine::Magnitude(camera->transform()->position());
    state.SetLabel(fading ? "shell and roofs at alpha " + std::to_string(state.range(0)) + "%"
                          : "opaque materials");
    engine::SceneRenderer::offscreenSamples = 4;
    engine::Application::Reset();
}

// A selected module of eight outlined parts on a floor, seen from above at 1280x720. range(0): 1
// the parts' outlines share one look and are drawn as one ring, 0 each has its own colour and
// ring (as every part was drawn before outlines of one look were merged).
void RenderOutlinedModule(benchmark::State& state) {
    const bool oneLook = state.range(0) == 1;
    const int width = 1280, height = 720;
    engine::Application::Reset();
    auto grey = std::make_shared<engine::Material>("grey");
    grey->color = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    auto part = [&](const char* name, const engine::MeshDraft& draft) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::MeshFilter>()->SetMesh(engine::ToMesh(draft));
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(grey);
        return go;
    };
    part("Floor", engine::MeshDraft::Quad({-10, 0, -10}, {20, 0, 0}, {0, 0, 20}));
    for (int i = 0; i < 8; ++i) {
        auto* go = part("Part", engine::MeshDraft::Cube(0.5f).Move(
                                    {(i % 4) * 0.5f - 0.75f, 0.25f, (i / 4) * 0.5f - 0.25f}));
        auto* o = go->AddComponent<engine::Outline>();
        if (!oneLook) o->color = engine::Color(1.0f, 0.1f * static_cast<float>(i), 0.0f, 1.0f);
    }
    auto* go = engine::GameObject::Create("Camera");
    go->tag = "MainCamera";
    auto* camera = go->AddComponent<engine::Camera>();
    go->transform()->SetPosition({0, 6, -4});
    go->transform()->SetRotation(engine::Euler(55, 0, 0));
    engine::SceneRenderer::offscreenSamples = 0;
    if (!engine::SceneRenderer::Available()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    for (int i = 0; i < 10; ++i) camera->RenderToTexture(width, height);
    for (auto _ : state) {
        auto picture = camera->RenderToTexture(width, height);
        benchmark::DoNotOptimize(picture.get());
    }
    state.counters["draws"] = engine::SceneRenderer::stats().drawCalls;
    state.SetLabel(oneLook ? "one ring around 8 parts" : "a ring for each of 8 parts");
    engine::SceneRenderer::offscreenSamples = 4;
    engine::Application::Reset();
}

}  // namespace

BENCHMARK(RenderOutlinedModule)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK(RenderFadedHouse)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({50, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
