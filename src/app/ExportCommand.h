#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "data/FloorMapRecords.h"
#include "engine/export/ExportModel.h"

namespace Tovrin {

struct BuiltPlan;

// Gives the built objects of the plan's items the items' names: a room, outside area or opening
// object its item's name (the item's type when it has none), every object below it that name
// and its own ("Kitchen Wall0"); the root `rootName`.
void NameAfterPlanItems(const BuiltPlan& built, const std::string& rootName);

// The plan built headless in the current scene, with the default materials, named after its
// items and collected for export. The objects stay in the scene (callers reset it).
engine::ExportModel ExportModelOf(const Corvane::Designer::DataModel::FloorMapV2& plan,
                                  int onlyFloor, const std::string& rootName);

// `vexlo export PLAN.json -o OUT.glb|OUT.gltf|OUT.obj|OUT.svg [--floor I]`. `args` are the words
// after "export".
int ExportPlan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tovrin
