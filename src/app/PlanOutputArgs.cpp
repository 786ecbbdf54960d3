/*
 * Reads the arguments of the plan output commands and checks the floor they name.
 * ParsePlanOutputArgs walks the list once and stops at the first bad argument, with what it read
 * so far left in `out`; FloorExists needs the loaded plan, so it comes later.
 */
#include "app/PlanOutputArgs.h"

#include <algorithm>
#include <charconv>

namespace Tovrin {

std::optional<int> ParseWholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars takes no spaces or plus sign and reports overflow; "12a" stops at the a, so ptr
    // misses the end. "-3" is a number here, and --floor refuses it itself.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

bool ParsePlanOutputArgs(const char* command, const std::vector<std::string>& args,
                         const std::vector<std::string>& ownOptions, const OptionHandler& handler,
                         const char* usage, PlanOutputArgs& out, std::ostream& err) {
    auto bad = [&](const std::string& why) {
        err << "vexlo " << command << ": " << why << "\n";
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool own = std::find(ownOptions.begin(), ownOptions.end(), a) != ownOptions.end();
        const bool takesValue = a == "-o" || a == "--floor" || own;
        // Asked before any ++i below, so each value exists. It is taken as it stands: "-o --floor"
        // names the output "--floor".
        if (takesValue && i + 1 >= args.size()) return bad(a + " needs a value");
        if (a == "-o") {
            out.output = args[++i];
            if (out.output.empty()) return bad("-o needs a file name");
        } else if (a == "--floor") {
            const std::string& v = args[++i];
            auto n = ParseWholeNumber(v);
            if (!n || *n < 0) return bad("--floor needs a floor number from 0, not '" + v + "'");
            out.floor = *n;
        } else if (own) {
            if (auto refused = handler(a, args[++i])) return bad(*refused);
        } else if (a.size() > 1 && a[0] == '-') {
            return bad("unknown option '" + a + "'");
        } else if (out.plan.empty()) {
            out.plan = a;
        } else {
            return bad("only one plan at a time ('" + out.plan + "', '" + a + "')");
        }
    }
    if (out.plan.empty() || out.output.empty()) return bad(usage);
    return true;
}

bool FloorExists(const char* command, const std::string& planPath,
                 const Corvane::Designer::DataModel::FloorMapV2& plan, int floor,
                 std::ostream& err) {
    const int floors = plan.floors ? static_cast<int>(plan.floors->size()) : 0;
    // A negative floor passes even when the plan has no floors. With two floors, 2 is refused and
    // the line ends in "(0..1)".
    if (floor < floors) return true;
    err << "vexlo " << command << ": --floor " << floor << " does not exist: '" << planPath
        << "' has ";
    if (floors == 0)
        err << "no floors\n";
    else
        err << floors << (floors == 1 ? " floor" : " floors") << " (0.." << floors - 1 << ")\n";
    return false;
}

}  // namespace Tovrin
