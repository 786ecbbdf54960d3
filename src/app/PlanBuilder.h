#pragma once

#include <vector>

#include "data/FloorMapRecords.h"
#include "engine/core/GameObject.h"

namespace Corvane::Designer {
class FloorController;
class AppController;
}  // namespace Corvane::Designer

namespace Tovrin {

// A plan built headless in the current scene: an application controller holding the plan's
// settings and one storey per floor, stacked by the storey height.
struct BuiltPlan {
    Corvane::Designer::AppController* app = nullptr;
    engine::GameObject* root = nullptr;
    std::vector<Corvane::Designer::FloorController*> floors;  // one per floor, in order
};

// onlyFloor < 0: every floor, stacked, the top one with the configured roof; otherwise that
// floor alone at height 0 with the configured roof. Stored settings are applied when the plan
// has them (a zero storey height means it has none: the defaults stay).
BuiltPlan BuildPlan(const Corvane::Designer::DataModel::FloorMapV2& plan, int onlyFloor = -1);

}  // namespace Tovrin
