#pragma once

#include <fstream>
#include <stdexcept>
#include <string>

#include "app/GridPlan.h"
#include "data/FloorMapJson.h"

namespace Tovrin::bench {

// The reference house of the speed figures: three stacked storeys of 50 rooms each (150 rooms,
// a door between neighbours, windows on the outer walls) under a hipped roof.
inline Corvane::Designer::DataModel::FloorMapV2 ThreeFloorHouse() {
    auto plan = GridPlan(50, 1);
    const auto level = plan.floors->front();
    plan.floors->clear();
    for (int i = 0; i < 3; ++i) {
        auto copy = level;
        copy.uniqueId = "00000000-0000-4000-8000-00000000000" + std::to_string(i);
        plan.floors->push_back(copy);
    }
    return plan;
}

// The 50-room single storey that the editor shows at a time.
inline Corvane::Designer::DataModel::FloorMapV2 FiftyRoomFloor() {
    return GridPlan(50, 1);
}

// Writes a plan as a project file, for benchmarks that run the vexlo process on it.
inline void WritePlanFile(const Corvane::Designer::DataModel::FloorMapV2& plan,
                          const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Corvane::Designer::DataModel::SerializeFloorMap(plan);
    if (!out) throw std::runtime_error("cannot write the benchmark plan " + path);
}

}  // namespace Tovrin::bench
