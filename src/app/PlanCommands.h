#pragma once

#include <iosfwd>
#include <string>

namespace Tovrin {

// `vexlo check PLAN.json`: floors and their items by type, and problems worth knowing.
int CheckPlan(const std::string& path, std::ostream& out, std::ostream& err);
// `vexlo stats PLAN.json`: the plan built headless, described as JSON.
int PlanStats(const std::string& path, std::ostream& out, std::ostream& err);
// `vexlo normalize PLAN.json`: the plan written back in the project file form.
int NormalizePlan(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace Tovrin
