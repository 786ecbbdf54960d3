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

// The rooms and outside areas the builders leave out because they would cost too much (too many
// corners), worded as FindPlanProblems words them: for commands that build to say why.
std::vector<std::string> FindOversizedAreas(const Corvane::Designer::DataModel::FloorMapV2& plan);

}  // namespace Tovrin
