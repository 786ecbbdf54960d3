#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Tovrin {

// The command line of the vexlo program. Returns the process exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tovrin
