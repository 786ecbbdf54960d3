#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchPlans.h"
#include "app/GridPlan.h"
#include "app/PlanBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/geometry/LibraryTimer.h"

namespace {

using engine::LibraryTimer;

// Builds `plan` once per iteration; scene set-up and teardown are outside the timed part. A
// rebuild first builds and destroys the plan untimed, as the editor does on every change, so
// what survives a plan's teardown is warm; otherwise each build starts from a reset engine. The
// counters split the build into the time inside Clipper, GLU and CGAL and the time of our own
// code around them (milliseconds per build), and give their ratio.
void TimeBuilds(benchmark::State& state, const Corvane::Designer::DataModel::FloorMapV2& plan,
                bool rebuild = false) {
    engine::Debug::logEnabled = false;
    LibraryTimer::Reset();
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::Reset();
        if (rebuild) engine::DestroyImmediate(Tovrin::BuildPlan(plan).root);
        LibraryTimer::enabled = true;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto built = Tovrin::BuildPlan(plan);
        benchmark::DoNotOptimize(built.floors.data());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        LibraryTimer::enabled = false;
        state.PauseTiming();
        engine::Application::Reset();
        state.ResumeTiming();
    }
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

// The reference house: three storeys of 50 rooms, stacked, under a hipped roof. The first
// build is the figure that counts; the rebuild shows what the editor sees on each change.
void BuildHouse(benchmark::State& state) {
    const bool rebuild = state.range(0) != 0;
    TimeBuilds(state, Tovrin::bench::ThreeFloorHouse(), rebuild);
    state.SetLabel(std::string("3 floors, 150 rooms, hipped, ") +
                   (rebuild ? "rebuild" : "first build"));
}

// Destroying the built reference house, as the editor does before each rebuild.
void TearDownHouse(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    const auto plan = Tovrin::bench::ThreeFloorHouse();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::Reset();
        engine::GameObject* root = Tovrin::BuildPlan(plan).root;
        state.ResumeTiming();
        engine::DestroyImmediate(root);
        state.PauseTiming();
        engine::Application::Reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BuildFloor)
    ->ArgsProduct({{1, 10, 50, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BuildHouse)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(TearDownHouse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
