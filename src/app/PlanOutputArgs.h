#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/FloorMapRecords.h"

namespace Tovrin {

// The arguments every "PLAN.json -o OUT [--floor I] [options]" command shares.
struct PlanOutputArgs {
    std::string plan;
    std::string output;
    int floor = -1;  // all floors
};

// The command's own options that take a value: given the option and its value, the reason the
// value is refused, or nothing when it is taken.
using OptionHandler =
    std::function<std::optional<std::string>(const std::string& option, const std::string& value)>;

// Reads `args` into `out`; on a bad argument prints one line "vexlo COMMAND: why" and returns
// false. `ownOptions` lists the options (besides -o and --floor) that `handler` takes.
bool ParsePlanOutputArgs(const char* command, const std::vector<std::string>& args,
                         const std::vector<std::string>& ownOptions, const OptionHandler& handler,
                         const char* usage, PlanOutputArgs& out, std::ostream& err);

// A whole number written exactly (no sign tricks, spaces or trailing letters).
std::optional<int> ParseWholeNumber(const std::string& text);

// Whether `--floor floor` names a storey of the plan (a negative floor means all of them); if
// not, one line for `command` naming the floors the plan has.
bool FloorExists(const char* command, const std::string& planPath,
                 const Corvane::Designer::DataModel::FloorMapV2& plan, int floor,
                 std::ostream& err);

}  // namespace Tovrin
