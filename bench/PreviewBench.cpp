#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/FloorsTemplates.h"
#include "app/GridPlan.h"
#include "core/AppController.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapReader.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/platform/Storage.h"

namespace {

namespace fs = std::filesystem;

// Entering the preview of a saved 3-floor project of 50 rooms a floor: the reader reads the
// file, builds every storey stacked with the roof on top and renders the building's picture
// (where a GL context is available). The scene set-up is outside the timed part.
void PreviewThreeFloors(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    const fs::path dir =
        fs::temp_directory_path() / ("vexlo_preview_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir / "FloorMaps");
    engine::Storage::SetOverride(dir.string());
    auto plan = Tovrin::GridPlan(50, 1);
    plan.floors->push_back(plan.floors->front());
    plan.floors->push_back(plan.floors->front());
    std::ofstream(dir / "FloorMaps" / "Big.json")
        << Corvane::Designer::DataModel::SerializeFloorMap(plan);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::Reset();
        engine::GameObject::Create("App")->AddComponent<Corvane::Designer::AppController>();
        Corvane::Designer::FloorMapReader* reader = Tovrin::CreateFinalBuilding();
        engine::Application::Step(0.02f);
        state.ResumeTiming();
        reader->ReplaceAndLoad("Big", true);
        benchmark::DoNotOptimize(reader->floorsList.data());
        state.PauseTiming();
        engine::Application::Reset();
        state.ResumeTiming();
    }
    engine::Storage::ClearOverride();
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(PreviewThreeFloors)->Unit(benchmark::kMillisecond);
