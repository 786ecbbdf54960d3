/*
 * Carries out the command-line actions on a plan file: a report, building statistics and a
 * rewritten plan. They share one reading path, where the text is loaded within a size limit and
 * then parsed, and a failure in either step is printed to `err` and ends the command with 1.
 * Results go to `out`, so they can be piped apart from messages. The report needs the raw text as
 * well as the parsed plan and therefore calls the two steps itself.
 */
#include "app/PlanCommands.h"

#include <map>
#include <optional>
#include <ostream>

#include "app/BuildingStats.h"
#include "app/InputFile.h"
#include "app/PlanBuilder.h"
#include "app/PlanProblems.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapRecords.h"
#include "engine/core/Application.h"

namespace Tovrin {

using namespace Corvane::Designer;

namespace {
std::optional<std::string> ReadPlanText(const std::string& path, std::ostream& err) {
    std::string why;
    auto text = ReadInputFile(path, kPlanFileLimit, why);
    if (!text) err << "vexlo: cannot read plan '" << path << "': " << why << "\n";
    return text;
}

std::optional<DataModel::FloorMapV2> ParsePlanText(const std::string& path, const std::string& text,
                                                   std::ostream& err,
                                                   DataModel::UpgradedFloorId floorId) {
    // The parser reports bad input by throwing; here that becomes one message and an empty result,
    // so callers test a single value.
    try {
        return DataModel::DeserializeFloorMapJsonFile(text, floorId);
    } catch (const std::exception& e) {
        err << "vexlo: '" << path << "' is not a readable plan: " << e.what() << "\n";
        return std::nullopt;
    }
}
}  // namespace

std::optional<DataModel::FloorMapV2> ReadPlanFile(const std::string& path, std::ostream& err,
                                                  DataModel::UpgradedFloorId floorId) {
    const auto text = ReadPlanText(path, err);
    if (!text) return std::nullopt;
    return ParsePlanText(path, *text, err, floorId);
}

int CheckPlan(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto text = ReadPlanText(path, err);
    if (!text) return 1;
    // A report gives no floor an id, so that it reads the same on every run.
    auto plan = ParsePlanText(path, *text, err, DataModel::UpgradedFloorId::None);
    if (!plan) return 1;
    // Indexed by the numeric value of the item type, so the order of the names has to match that
    // enumeration.
    static const char* kTypes[] = {"Room", "Door", "Window", "Opening", "Outside"};
    const int floorCount = plan->floors ? static_cast<int>(plan->floors->size()) : 0;
    out << "floors: " << floorCount << "\n";
    for (int f = 0; f < floorCount; ++f) {
        const auto& level = (*plan->floors)[f];
        out << "floor " << f << ": id "
            << (level.uniqueId && !level.uniqueId->empty() ? *level.uniqueId : "(none)") << ":";
        if (!level.spaces) {
            out << " no item list\n";
            continue;
        }
        // Asking the map for a type that never occurred gives 0, so all five names are printed for
        // a floor even if its item list is empty.
        std::map<int, int> counts;
        for (const auto& item : *level.spaces)
            ++counts[static_cast<int>(item.GetItemType(nullptr))];
        for (int t = 0; t < 5; ++t)
            out << " " << kTypes[t] << " " << counts[t] << (t < 4 ? "," : "");
        out << "\n";
    }
    // Problems are part of the report and do not change the exit code: a plan that could be read
    // gives 0.
    for (const auto& p : FindPlanProblems(*plan, *text)) out << "problem: " << p << "\n";
    return 0;
}

int PlanStats(const std::string& path, std::ostream& out, std::ostream& err) {
    auto plan = ReadPlanFile(path, err, DataModel::UpgradedFloorId::None);
    if (!plan) return 1;
    for (const auto& note : FindOversizedAreas(*plan)) err << "vexlo: warning: " << note << "\n";
    // Starts from an empty application, so that objects left from earlier work cannot get into the
    // build. The second reset has to wait until the statistics are written, as `built` holds plain
    // pointers into the scene.
    engine::Application::Reset();
    BuiltPlan built = BuildPlan(*plan);
    out << BuildingStatsJson(*plan, built) << "\n";
    engine::Application::Reset();
    return 0;
}

int NormalizePlan(const std::string& path, std::ostream& out, std::ostream& err) {
    // Uses the default floor id mode, NewGuid, unlike the two reports, because the ids are written
    // out with the plan.
    auto plan = ReadPlanFile(path, err);
    if (!plan) return 1;
    if (plan->floors)
        for (auto& level : *plan->floors) level.GenerateUniqueId();
    out << DataModel::SerializeFloorMap(*plan);
    return 0;
}

}  // namespace Tovrin
