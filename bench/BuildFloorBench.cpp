#include <benchmark/benchmark.h>

#include "app/GridPlan.h"
#include "app/PlanBuilder.h"
#include "core/BuildOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace {

// One whole storey built from its saved data: rooms with walls and holes, doors and windows,
// shell and roof. Scene set-up and teardown are outside the timed part.
void BuildFloor(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    const int roofType = static_cast<int>(state.range(1));
    engine::Debug::logEnabled = false;
    const auto plan = Tovrin::GridPlan(rooms, roofType);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::Reset();
        state.ResumeTiming();
        auto built = Tovrin::BuildPlan(plan);
        benchmark::DoNotOptimize(built.floors.data());
        state.PauseTiming();
        engine::Application::Reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(rooms) + " rooms, " + (roofType == 1 ? "hipped" : "flat"));
}

}  // namespace

BENCHMARK(BuildFloor)
    ->ArgsProduct({{1, 10, 50, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
