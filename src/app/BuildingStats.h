#pragma once

#include <string>

#include "app/PlanBuilder.h"

namespace Tovrin {

// Facts about a built plan as indented JSON: per floor its rooms with their walls, outside
// areas, openings, outlines (and the outline area net of courtyards), exterior walls, roof
// (with its plan area seen from above) and mesh sizes; then the building settings; then what a
// model export holds ("drawn": meshes, triangles, world box). Lengths and coordinates in
// metres, world coordinates.
std::string BuildingStatsJson(const Corvane::Designer::DataModel::FloorMapV2& plan,
                              const BuiltPlan& built);

}  // namespace Tovrin
