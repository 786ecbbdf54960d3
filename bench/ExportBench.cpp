#include <benchmark/benchmark.h>

#include <set>

#include "BenchPlans.h"
#include "app/ExportCommand.h"
#include "app/GridPlan.h"
#include "app/PlanBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/export/ExportSurface.h"
#include "engine/export/GltfWriter.h"
#include "engine/export/ModelCollector.h"
#include "engine/export/ObjWriter.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace {

// The plan built once with its materials and names, as `vexlo export` has it before writing.
Tovrin::BuiltPlan Built(const Corvane::Designer::DataModel::FloorMapV2& plan) {
    engine::Debug::logEnabled = false;
    engine::Application::Reset();
    Tovrin::BuiltPlan built = Tovrin::BuildPlan(plan);
    engine::MaterialLibrary::ApplyDefaults(built.root);
    Tovrin::NameAfterPlanItems(built, "house");
    return built;
}

// Export of the built reference house (three storeys of 50 rooms) to .glb: walking the object
// tree and writing the file's bytes, pictures included.
void ExportHouseGlb(benchmark::State& state) {
    Tovrin::BuiltPlan built = Built(Tovrin::bench::ThreeFloorHouse());
    size_t bytes = 0;
    for (auto _ : state) {
        const auto glb = engine::GltfWriter::Glb(engine::ModelCollector::Collect(built.root));
        bytes = glb.size();
        benchmark::DoNotOptimize(glb.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    engine::Application::Reset();
}

// The same house as OBJ text.
void ExportHouseObj(benchmark::State& state) {
    Tovrin::BuiltPlan built = Built(Tovrin::bench::ThreeFloorHouse());
    size_t bytes = 0;
    for (auto _ : state) {
        const auto files =
            engine::ObjWriter::Write(engine::ModelCollector::Collect(built.root), "house.mtl");
        bytes = files.obj.size() + files.mtl.size();
        benchmark::DoNotOptimize(files.obj.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    engine::Application::Reset();
}

// Size of the .glb of one storey of N rooms: the pictures are a fixed part, the geometry grows
// with the rooms.
void GlbSizeByRooms(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    Tovrin::BuiltPlan built = Built(Tovrin::GridPlan(rooms, 1));
    size_t bytes = 0, pictures = 0;
    for (auto _ : state) {
        const engine::ExportModel model = engine::ModelCollector::Collect(built.root);
        const auto glb = engine::GltfWriter::Glb(model);
        bytes = glb.size();
        benchmark::DoNotOptimize(glb.data());
    }
    // The embedded pictures: one PNG per distinct surface picture.
    {
        std::set<const engine::Texture2D*> seen;
        for (const auto& part : engine::ModelCollector::Collect(built.root).parts) {
            const auto surface = engine::ExportSurface::Of(part.material.get());
            if (surface.texture && !part.mesh->uv.empty() &&
                seen.insert(surface.texture.get()).second)
                pictures += surface.texture->EncodeToPNG().size();
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["pictures_bytes"] = static_cast<double>(pictures);
    state.counters["geometry_bytes_per_room"] =
        static_cast<double>(bytes - pictures) / static_cast<double>(rooms);
    state.SetLabel(std::to_string(rooms) + " rooms");
    engine::Application::Reset();
}

}  // namespace

BENCHMARK(ExportHouseGlb)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportHouseObj)->Unit(benchmark::kMillisecond);
BENCHMARK(GlbSizeByRooms)->Arg(10)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond);
