#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Tovrin {

// `vexlo render PLAN.json -o OUT.png [--view top|persp] [--size N] [--floor I]`: the built
// building drawn offscreen into a square PNG. `args` are the words after "render".
int RenderPlan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tovrin
