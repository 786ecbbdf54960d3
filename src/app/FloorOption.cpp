/*
 * Compares a floor index with the plan's floor count: negative values pass even for a plan without
 * floors, while with two floors 1 passes and 2 prints "2 floors (0..1)".
 */
#include "app/FloorOption.h"

namespace Tovrin {

bool FloorExists(const char* command, const std::string& planPath,
                 const Corvane::Designer::DataModel::FloorMapV2& plan, int floor,
                 std::ostream& err) {
    const int floors = plan.floors ? static_cast<int>(plan.floors->size()) : 0;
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
