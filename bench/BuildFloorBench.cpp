#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchPlans.h"
#include "app/GridPlan.h"
#include "app/PlanBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/geometry/LibraryTimer.h"

namespace {

using engine::LibraryTimer;

// Builds `plan` once per iteration; scene set-up and teardown are outside the timed part. The
// counters split the build into the time inside Clipper, GLU and CGAL and the time of our own
// code around them (milliseconds per build), and give their ratio.
void TimeBuilds(benchmark::State& state, const Corvane::Designer::DataModel::FloorMapV2& plan) {
    engine::Debug::logEnabled = false;
    LibraryTimer::Reset();
    LibraryTimer::enabled = true;
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::Reset();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto built = Tovrin::BuildPlan(plan);
        benchmark::DoNotOptimize(built.floors.data());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        engine::Application::Reset();
        state.ResumeTiming();
    }
    LibraryTimer::enabled = false;
    const double builds = static_cast<double>(state.iterations());
    const double libs = LibraryTimer::TotalSeconds();
    auto perBuildMs = [&](double seconds) { return seconds * 1e3 / builds; };
    state.counters["clipper_ms"] =
        perBuildMs(LibraryTimer::Seconds(LibraryTimer::Library::Clipper));
    state.counters["glu_ms"] = perBuildMs(LibraryTimer::Seconds(LibraryTimer::Library::Glu));
    state.counters["cgal_ms"] = perBuildMs(LibraryTimer::Seconds(LibraryTimer::Library::Cgal));
    state.counters["libs_ms"] = perBuildMs(libs);
    state.counters["own_ms"] = perBuildMs(total - libs);
    state.counters["own/libs"] = libs > 0.0 ? (total - libs) / libs : 0.0;
}

// One whole storey built from its saved data: rooms with walls and holes, doors and windows,
// shell and roof.
void BuildFloor(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    const int roofType = static_cast<int>(state.range(1));
    TimeBuilds(state, Tovrin::GridPlan(rooms, roofType));
    state.SetLabel(std::to_string(rooms) + " rooms, " + (roofType == 1 ? "hipped" : "flat"));
}

// The reference house: three storeys of 50 rooms, stacked, under a hipped roof.
void BuildHouse(benchmark::State& state) {
    TimeBuilds(state, Tovrin::bench::ThreeFloorHouse());
    state.SetLabel("3 floors, 150 rooms, hipped");
}

}  // namespace

BENCHMARK(BuildFloor)
    ->ArgsProduct({{1, 10, 50, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BuildHouse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
