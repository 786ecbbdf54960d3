/*
 * Times Tovrin::BuildPlan on two plans stretched to extremes, one in its number of floors and one
 * in the corners of a single room. Each benchmark reshapes the plan from GridPlan(1, 1) according
 * to range(0) and hands it to TimeBuild, which runs the measured loop. The label and counter are
 * set once that loop has ended.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/GridPlan.h"
#include "app/PlanBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace {

using Corvane::Designer::DataModel::FloorMapV2;

void TimeBuild(benchmark::State& state, const FloorMapV2& plan) {
    engine::Debug::logEnabled = false;
    for (auto _ : state) {
        // Both resets run with the clock paused, so a pass measures the build and not the clearing
        // around it.
        state.PauseTiming();
        engine::Application::Reset();
        state.ResumeTiming();
        auto built = Tovrin::BuildPlan(plan);
        benchmark::DoNotOptimize(built.floors.data());
        state.PauseTiming();
        engine::Application::Reset();
        state.ResumeTiming();
    }
}

// A tower of one-room storeys: the per-storey set-up must not grow with the storeys below.
void BuildStoreys(benchmark::State& state) {
    const int floors = static_cast<int>(state.range(0));
    FloorMapV2 plan = Tovrin::GridPlan(1, 1);
    // Copied by value, because clear() would leave a reference to the front floor dangling.
    const auto level = plan.floors->front();
    plan.floors->clear();
    for (int i = 0; i < floors; ++i) plan.floors->push_back(level);
    TimeBuild(state, plan);
    // Inverted rate, so it reads as seconds per floor: 1000 floors built in 2 s give 0.002.
    state.counters["per_floor"] = benchmark::Counter(
        static_cast<double>(floors),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(floors) + " floors, one room each, hipped");
}

// One regular room of many corners under a hipped roof, as a shared plan may hold.
void BuildRoundRoom(benchmark::State& state) {
    const int corners = static_cast<int>(state.range(0));
    FloorMapV2 plan = Tovrin::GridPlan(1, 1);
    auto& room = plan.floors->front().spaces->front();
    room.normalizedPositions->clear();
    for (int i = 0; i < corners; ++i) {
        // The angle stops one step short of a full turn, so the first corner is not repeated; with
        // 4 corners, i = 1 gives (0.5, 0.55).
        const double a = 2 * M_PI * i / corners;
        room.normalizedPositions->push_back(
            {float(0.5 + 0.05 * std::cos(a)), float(0.5 + 0.05 * std::sin(a)), 0.0f});
    }
    plan.floors->front().spaces->resize(1);
    TimeBuild(state, plan);
    state.SetLabel(std::to_string(corners) + " corners, hipped");
}

}  // namespace

BENCHMARK(BuildStoreys)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// 500: the most corners an area is built with; 10000: refused.
BENCHMARK(BuildRoundRoom)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
