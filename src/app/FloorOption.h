#pragma once

#include <ostream>
#include <string>

#include "data/FloorMapRecords.h"

namespace Tovrin {

// Whether `--floor floor` names a storey of the plan (a negative floor means all of them); if
// not, one line for `command` naming the floors the plan has.
bool FloorExists(const char* command, const std::string& planPath,
                 const Corvane::Designer::DataModel::FloorMapV2& plan, int floor,
                 std::ostream& err);

}  // namespace Tovrin
