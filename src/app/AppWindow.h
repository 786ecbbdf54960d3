#pragma once

#include <iosfwd>
#include <string>

namespace Tovrin {

// Opens the app window on the viewer and runs it until the window closes. With a script, the
// script drives the app (user input to the window is ignored) and the run ends with the script:
// exit status 0 when it played through, 1 when a line failed. Without a display: a one-sentence
// message and status 1. Each screenshot the script writes is named on `out`, its path on a line.
int RunAppWindow(const std::string& scriptPath, const std::string& screenshotDir, std::ostream& out,
                 std::ostream& err);

}  // namespace Tovrin
