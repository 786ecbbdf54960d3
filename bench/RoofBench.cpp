#include <benchmark/benchmark.h>

#include <cmath>

#include "building/ProceduralHippedRoof.h"
#include "core/RoofConfig.h"
#include "engine/geometry/StraightSkeleton.h"
#include "engine/math/Math.h"

namespace {

using engine::Path2;

// A round room as people draw it: `corners` points evenly on a circle, clockwise, centred
// `away` metres from the origin (far from it, float rounding breaks the symmetry a little).
Path2 RoundOutline(int corners, float radius, float away) {
    Path2 out;
    for (int i = 0; i < corners; ++i) {
        const float a = -2.0f * engine::Mathf::PI * static_cast<float>(i) / corners;
        out.push_back({away + radius * std::cos(a), away + radius * std::sin(a)});
    }
    return out;
}

// The straight skeleton alone of the symmetric round outline, where every corner's event
// happens at once.
void SkeletonRound(benchmark::State& state) {
    const Path2 outline =
        RoundOutline(static_cast<int>(state.range(0)), 4.0f, static_cast<float>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::StraightSkeleton::Generate(outline));
    state.SetLabel(std::to_string(state.range(0)) + " corners, " + std::to_string(state.range(1)) +
                   " m away");
}

// The whole hipped roof over that outline.
void HippedRoofRound(benchmark::State& state) {
    const Path2 outline =
        RoundOutline(static_cast<int>(state.range(0)), 4.0f, static_cast<float>(state.range(1)));
    const Corvane::Designer::RoofConfig config(Corvane::Designer::RoofType::Hipped, 0.2f, 0.3f);
    for (auto _ : state) {
        Corvane::Designer::ProceduralHippedRoof roof(outline, config, {1, 1, 1, 1});
        benchmark::DoNotOptimize(roof.Construct({0.0f, 0.0f}));
    }
    state.SetLabel(std::to_string(state.range(0)) + " corners, " + std::to_string(state.range(1)) +
                   " m away");
}

// A square house around a square courtyard: the skeleton of a polygon with a hole.
void SkeletonCourtyard(benchmark::State& state) {
    const Path2 outer = {{0, 0}, {0, 12}, {12, 12}, {12, 0}};
    const std::vector<Path2> holes = {{{4, 4}, {8, 4}, {8, 8}, {4, 8}}};
    for (auto _ : state) benchmark::DoNotOptimize(engine::StraightSkeleton::Generate(outer, holes));
}

}  // namespace

BENCHMARK(SkeletonRound)->ArgsProduct({{32, 200}, {5, 10000}})->Unit(benchmark::kMillisecond);
BENCHMARK(HippedRoofRound)->ArgsProduct({{32, 200}, {5, 10000}})->Unit(benchmark::kMillisecond);
BENCHMARK(SkeletonCourtyard)->Unit(benchmark::kMillisecond);
