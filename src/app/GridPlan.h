#pragma once

#include "data/FloorMapRecords.h"

namespace Tovrin {

// A generated one-floor plan of `rooms` rectangular 4 m x 3 m rooms in a grid, a door between
// every two neighbours and a window on every outer wall. Used by benchmarks and tests.
Corvane::Designer::DataModel::FloorMapV2 GridPlan(int rooms, int roofType);

}  // namespace Tovrin
