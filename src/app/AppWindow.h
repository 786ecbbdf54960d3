#pragma once

#include <iosfwd>
#include <string>

namespace Tovrin {

struct AppWindowOptions {
    // The plan file to show; empty: the start screen.
    std::string planPath;
    // Opens the plan editor on planPath instead of the viewer.
    bool edit = false;
    // A replay script that drives the window; empty: the user does.
    std::string scriptPath;
    std::string screenshotDir;
    // Where the frame times go when the window closes; empty: nowhere.
    std::string frameStatsPath;
    // The window's size in points; 0 x 0: the window's default.
    int windowWidth = 0;
    int windowHeight = 0;
    // Pixels per density-independent pixel the interface is laid out for; 0: the screen's own.
    float pixelDensity = 0.0f;
};

// Opens the app window on the start screen, the viewer or the editor and runs it until the window
// closes. With a script, the script drives the app (user input to the window is ignored) and the
// run ends with the script: exit status 0 when it played through, 1 when a line failed. A plan file
// or script that cannot be read, and frame times that cannot be written, give a one-line message
// and status 1; so does a missing display. The editor opens any plan path: a missing file is a new
// plan, an unreadable one an empty plan with an alert in the window. Each screenshot the script
// writes is named on `out`, its path on a line.
int RunAppWindow(const AppWindowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Tovrin
