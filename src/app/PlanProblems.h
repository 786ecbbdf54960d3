#pragma once

#include <string>
#include <vector>

#include "data/FloorMapRecords.h"

namespace Tovrin {

// What `vexlo check` reports about a plan as read: each problem a sentence that names where it
// is, in file order (settings first, then floor by floor, item by item). `text` is the file the
// plan was read from: it tells an object that holds no plan from an empty plan.
std::vector<std::string> FindPlanProblems(const Corvane::Designer::DataModel::FloorMapV2& plan,
                                          const std::string& text);

}  // namespace Tovrin
