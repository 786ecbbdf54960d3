#include <benchmark/benchmark.h>

#include "app/CatalogTemplates.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"

namespace {

// The start screen's tabs with the catalogue of every built-in sample, from nothing until the
// tab is chosen: the cards, their pictures decoded from the built-in thumbnails, and the frames
// until the screen has settled.
void StartTabsWithCatalogue(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    engine::Input::SetScreenSize(1280, 800);
    for (auto _ : state) {
        engine::Application::Reset();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>([](engine::ui::CanvasScaler& s) {
            s.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            s.referenceResolution = {1280.0f, 800.0f};
            s.matchWidthOrHeight = 0.5f;
        });
        engine::Instantiate(Tovrin::StartTabsTemplate(), canvas->transform());
        engine::Application::StepFrames(4, 1.0f / 60.0f);
        benchmark::DoNotOptimize(canvas);
    }
    state.SetLabel("5 samples, 1280x800");
    engine::Application::Reset();
}

}  // namespace

BENCHMARK(StartTabsWithCatalogue)->Unit(benchmark::kMillisecond)->MinTime(1.0);
