#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "data/FloorMapJson.h"
#include "data/FloorMapRecords.h"

namespace Tovrin {

// Reads and parses a plan file; on failure prints one line naming the file and the reader's
// message and returns nothing.
std::optional<Corvane::Designer::DataModel::FloorMapV2> ReadPlanFile(
    const std::string& path, std::ostream& err,
    Corvane::Designer::DataModel::UpgradedFloorId floorId =
        Corvane::Designer::DataModel::UpgradedFloorId::NewGuid);

// `vexlo check PLAN.json`: floors and their items by type, and problems worth knowing.
int CheckPlan(const std::string& path, std::ostream& out, std::ostream& err);
// `vexlo stats PLAN.json`: the plan built headless, described as JSON.
int PlanStats(const std::string& path, std::ostream& out, std::ostream& err);
// `vexlo normalize PLAN.json`: the plan written back in the project file form.
int NormalizePlan(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace Tovrin
