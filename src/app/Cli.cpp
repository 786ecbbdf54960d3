#include "app/Cli.h"

#include <ostream>

#include "app/PlanCommands.h"
#include "engine/platform/Storage.h"

namespace Tovrin {

namespace {
const char* kUsage =
    "Vexlo Home Planner\n"
    "\n"
    "Usage:\n"
    "  vexlo                          open the app window (not in this build yet)\n"
    "  vexlo check PLAN.json          read a plan; print its floors, their items by type and\n"
    "                                 any problems\n"
    "  vexlo normalize PLAN.json      read a plan and write it back in the project file form\n"
    "                                 to standard output\n"
    "  vexlo stats PLAN.json          build the plan headless and print facts about the\n"
    "                                 building as JSON: rooms, walls, openings, outline, roof\n"
    "  vexlo --help                   this text\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR                 private storage folder (also VEXLO_DATA_DIR)\n"
    "\n"
    "Commands exit with status 0 on success and 1 with a one-line message on bad input.\n";
}  // namespace

int RunCli(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    for (size_t i = 0; i < argsIn.size(); ++i) {
        if (argsIn[i] == "--data-dir") {
            if (i + 1 >= argsIn.size()) {
                err << "vexlo: --data-dir needs a folder\n";
                return 2;
            }
            engine::Storage::SetOverride(argsIn[++i]);
        } else if (argsIn[i].rfind("--data-dir=", 0) == 0) {
            engine::Storage::SetOverride(argsIn[i].substr(11));
        } else {
            args.push_back(argsIn[i]);
        }
    }
    if (args.empty()) {
        err << "vexlo: the app window is not part of this build yet; run 'vexlo --help' for the "
               "commands that work.\n";
        return 1;
    }
    const std::string& cmd = args[0];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        out << kUsage;
        return 0;
    }
    if (cmd == "check" || cmd == "normalize" || cmd == "stats") {
        if (args.size() != 2) {
            err << "vexlo: usage: vexlo " << cmd << " PLAN.json\n";
            return 2;
        }
        if (cmd == "check") return CheckPlan(args[1], out, err);
        if (cmd == "stats") return PlanStats(args[1], out, err);
        return NormalizePlan(args[1], out, err);
    }
    err << "vexlo: unknown command '" << cmd << "'; run 'vexlo --help' for the list.\n";
    return 2;
}

}  // namespace Tovrin
