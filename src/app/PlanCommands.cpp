#include "app/PlanCommands.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/BuildingStats.h"
#include "app/PlanBuilder.h"
#include "building/MathUtils.h"
#include "data/FloorMapJson.h"
#include "data/FloorMapRecords.h"
#include "engine/core/Application.h"

namespace Tovrin {

using namespace Corvane::Designer;

// Reads and parses the plan; on failure prints one line naming the file and returns nothing.
std::optional<DataModel::FloorMapV2> ReadPlanFile(const std::string& path, std::ostream& err,
                                                  DataModel::UpgradedFloorId floorId) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        err << "vexlo: cannot read plan '" << path << "': it is a folder, not a plan file\n";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "vexlo: cannot open plan '" << path << "': " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        err << "vexlo: cannot read plan '" << path << "': " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    try {
        return DataModel::DeserializeFloorMapJsonFile(text.str(), floorId);
    } catch (const std::exception& e) {
        err << "vexlo: '" << path << "' is not a readable plan: " << e.what() << "\n";
        return std::nullopt;
    }
}

namespace {
bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Plan positions map to the floor by scale and shift, so crossings read the same in either.
bool CrossesItself(const std::vector<engine::Vector3>& positions) {
    std::vector<engine::Vector2> plan;
    plan.reserve(positions.size());
    for (const auto& p : positions) plan.emplace_back(p.x, p.y);
    return Corvane::Maths::MathUtils::IsSelfCrossing(plan);
}
}  // namespace

int CheckPlan(const std::string& path, std::ostream& out, std::ostream& err) {
    // A report gives no floor an id, so that it reads the same on every run.
    auto plan = ReadPlanFile(path, err, DataModel::UpgradedFloorId::None);
    if (!plan) return 1;
    static const char* kTypes[] = {"Room", "Door", "Window", "Opening", "Outside"};
    int floorCount = plan->floors ? static_cast<int>(plan->floors->size()) : 0;
    out << "floors: " << floorCount << "\n";
    std::vector<std::string> problems;
    for (int f = 0; f < floorCount; ++f) {
        const auto& level = (*plan->floors)[f];
        std::map<int, int> counts;
        int index = 0;
        if (level.spaces) {
            for (const auto& item : *level.spaces) {
                auto type = item.GetItemType(nullptr);
                ++counts[static_cast<int>(type)];
                int points = item.normalizedPositions
                                 ? static_cast<int>(item.normalizedPositions->size())
                                 : 0;
                bool space = type == DataModel::FloorMapItemType::Room ||
                             type == DataModel::FloorMapItemType::Outside;
                std::string where = "floor " + std::to_string(f) + " item " +
                                    std::to_string(index) + " (" + kTypes[static_cast<int>(type)] +
                                    (item.name ? " \"" + *item.name + "\"" : std::string()) + ")";
                if (space && points < 3)
                    problems.push_back(where + " has " + std::to_string(points) +
                                       " points; an area needs at least 3");
                if (!space && points == 0) problems.push_back(where + " has no points");
                bool finite = true;
                if (item.normalizedPositions)
                    for (const auto& p : *item.normalizedPositions)
                        if (!Finite(p)) {
                            problems.push_back(where + " has a point that is not a finite number");
                            finite = false;
                            break;
                        }
                if (space && finite && points >= 3 && CrossesItself(*item.normalizedPositions))
                    problems.push_back(where +
                                       " has an outline that crosses itself; each part it "
                                       "encloses is built as a separate area");
                ++index;
            }
        }
        out << "floor " << f << ": id "
            << (level.uniqueId && !level.uniqueId->empty() ? *level.uniqueId : "(none)") << ":";
        if (!level.spaces)
            out << " no item list";
        else
            for (int t = 0; t < 5; ++t)
                out << " " << kTypes[t] << " " << counts[t] << (t < 4 ? "," : "");
        out << "\n";
    }
    for (const auto& p : problems) out << "problem: " << p << "\n";
    return 0;
}

int PlanStats(const std::string& path, std::ostream& out, std::ostream& err) {
    auto plan = ReadPlanFile(path, err, DataModel::UpgradedFloorId::None);
    if (!plan) return 1;
    engine::Application::Reset();
    BuiltPlan built = BuildPlan(*plan);
    out << BuildingStatsJson(*plan, built) << "\n";
    engine::Application::Reset();
    return 0;
}

int NormalizePlan(const std::string& path, std::ostream& out, std::ostream& err) {
    auto plan = ReadPlanFile(path, err);
    if (!plan) return 1;
    if (plan->floors)
        for (auto& level : *plan->floors) level.GenerateUniqueId();
    out << DataModel::SerializeFloorMap(*plan);
    return 0;
}

}  // namespace Tovrin
