// The plan reader on any text: it either reads a plan or refuses with a read error, what it
// reads writes back to a text that reads to the same plan (when it has floors), and the check's
// survey of it holds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/PlanProblems.h"
#include "data/FloorMapJson.h"
#include "engine/core/Debug.h"

using namespace Corvane::Designer::DataModel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    const std::string text(reinterpret_cast<const char*>(data), size);
    FloorMapV2 plan;
    try {
        plan = DeserializeFloorMapJsonFile(text, UpgradedFloorId::None);
    } catch (const JsonReadError&) {
        return 0;
    }
    // A plan without floors is written as one that a reader upgrades from the first version.
    if (plan.floors && !plan.floors->empty()) {
        const std::string once = SerializeFloorMap(plan);
        if (SerializeFloorMap(DeserializeFloorMapJsonFile(once, UpgradedFloorId::None)) != once)
            std::abort();
    }
    Tovrin::FindPlanProblems(plan, text);
    return 0;
}
