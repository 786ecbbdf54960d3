/*
 * Turns the program's arguments into an open app window, a plan command's run or a printed text,
 * and into the exit status for it. The window options and the data folder are taken out wherever
 * they stand among the arguments, and what is left is the command with its own arguments. Option
 * values are checked before the command is looked at, so a bad window size is reported even beside
 * an unknown command. Usage errors end here with status 2, while the window and the plan commands
 * return a status of their own. The entry point wraps all this and lets a failed write to standard
 * output override that status.
 */
#include "app/Cli.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "app/AppWindow.h"
#include "app/ExportCommand.h"
#include "app/PlanCommands.h"
#include "app/RenderCommand.h"
#include "engine/platform/Storage.h"

namespace Tovrin {

namespace {
// Printed whole by the help command. The limits quoted in it, such as 200..8192 for a window side
// and 1..4 for the density, are written out again in the parsers below, so a change to one must be
// made in the other too.
const char* kUsage =
    "Vexlo Home Planner\n"
    "\n"
    "Usage:\n"
    "  vexlo                          open the app on its start screen: your projects (in the\n"
    "                                 data folder) and the samples, and \"New project\"\n"
    "  vexlo --replay SCRIPT [--screenshot-dir DIR]\n"
    "                                 open the app window and play a script of user input,\n"
    "                                 one command a line: wait S, frames N, tap X Y,\n"
    "                                 drag X1 Y1 X2 Y2 S, rdrag X1 Y1 X2 Y2 S (right button),\n"
    "                                 rclick X Y, hold X Y S (long press), touch-tap X Y,\n"
    "                                 touch-drag X1 Y1 X2 Y2 S (one finger), scroll X Y AMOUNT,\n"
    "                                 pinch X Y FACTOR S (two fingers), key NAME (ctrl+s),\n"
    "                                 click \"LABEL\", type \"TEXT\", shot NAME.png, quit;\n"
    "                                 points are window pixels from the top left;\n"
    "                                 tap-world X Z, drag-world X1 Z1 X2 Z2 S take plan points\n"
    "                                 in metres, seen through the camera as each step plays;\n"
    "                                 timing begin ... timing end NAME.json writes the count,\n"
    "                                 median, p95 and max of the frame times between, in ms;\n"
    "                                 shots and timings go to DIR (default .), each shot's\n"
    "                                 path printed\n"
    "  vexlo view PLAN.json           open the 3D viewer on a plan file; --replay and\n"
    "                                 --frame-stats work with it too\n"
    "  vexlo edit PLAN.json           open the plan editor on a plan file (a new plan when\n"
    "                                 it does not exist yet): draw rooms, outside areas,\n"
    "                                 doors, windows and openings, watch the house build;\n"
    "                                 \"Save\" or Ctrl+S writes the file back; --replay,\n"
    "                                 --frame-stats and --window-size work with it too\n"
    "  vexlo check PLAN.json          read a plan; print its floors, their items by type and\n"
    "                                 any problems\n"
    "  vexlo normalize PLAN.json      read a plan and write it back in the project file form\n"
    "                                 to standard output\n"
    "  vexlo stats PLAN.json          build the plan headless and print facts about the\n"
    "                                 building as JSON: rooms, walls, openings, outline, roof\n"
    "  vexlo render PLAN.json -o OUT.png [--view top|persp] [--size N] [--floor I]\n"
    "                                 draw the built building offscreen into a square PNG:\n"
    "                                 top = straight down, persp = perspective (default);\n"
    "                                 N pixels a side, 16..8192 (default 1024); floor I alone\n"
    "                                 (counted from 0) instead of all floors stacked\n"
    "  vexlo export PLAN.json -o OUT.glb|OUT.gltf|OUT.obj|OUT.svg [--floor I]\n"
    "                                 write the built building as a 3D model: glTF binary,\n"
    "                                 glTF JSON (buffers embedded) or OBJ with its .mtl;\n"
    "                                 floor I alone instead of all floors; .svg draws the\n"
    "                                 plan of floor I (default 0) to scale with dimensions\n"
    "  vexlo --help                   this text\n"
    "  vexlo --version                the program's version\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR                 private storage folder (also VEXLO_DATA_DIR)\n"
    "  --frame-stats FILE.json        with the app window: when it closes, write how long the\n"
    "                                 first frame took from the start and the count, median,\n"
    "                                 p95 and max of the later frames, in milliseconds\n"
    "  --window-size WxH              with the app window: its size in pixels, each side\n"
    "                                 200..8192 (default 1280x800; 720x1280 for portrait)\n"
    "  --pixel-density D              with the app window: lay the interface out for a screen\n"
    "                                 of D pixels per point, 1..4, as a phone's (2 or 3) or\n"
    "                                 a browser's device pixel ratio (default: the screen's)\n"
    "\n"
    "Commands exit with status 0 on success, 1 with a one-line message on bad input and 2\n"
    "with a one-line message on a usage error. Plan files larger than 64 MB are refused;\n"
    "standard output that cannot be written in full (a full disk) gives status 1.\n";
// "720x1280" into a width and a height, each within what a window can sensibly be.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Reads the characters from `from` up to but not including `to` as one side. With one to four
    // characters, all of them digits, std::stoi can neither throw nor overflow, and signs and
    // spaces are refused.
    auto side = [&](size_t from, size_t to, int& out) {
        if (to <= from || to - from > 4) return false;
        for (size_t i = from; i < to; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        // Stored before the range test, so a refused size can still have changed the output: after
        // false the caller must not use either side.
        out = std::stoi(text.substr(from, to - from));
        return out >= 200 && out <= 8192;
    };
    // For "720x1280" the x is at 3: the width is read from 0 to 3 and the height from 4 to 8. A
    // second x ends up in the height and is refused there as no digit, as in "300x30x3".
    const size_t x = text.find('x');
    return x != std::string::npos && side(0, x, width) && side(x + 1, text.size(), height);
}

// "2" or "2.625" into a density a screen can have.
bool ParsePixelDensity(const std::string& text, float& density) {
    // With digits and dots alone, strtof never gets to see a sign, an exponent, a hex number,
    // "inf" or "nan", all of which it would otherwise accept.
    if (text.empty() || text.size() > 8 ||
        text.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    char* end = nullptr;
    const float d = std::strtof(text.c_str(), &end);
    // The whole text must have been used: "1.2.3" stops strtof at the second dot, and a lone "."
    // converts nothing, so both are refused. The density is written only on success, so a refused
    // text leaves the caller's value as it was.
    if (end != text.c_str() + text.size() || !(d >= 1.0f && d <= 4.0f)) return false;
    density = d;
    return true;
}

// Sorts the options from the command, checks them, then dispatches. Messages for wrong usage go to
// `err`, which keeps `out` free for the commands' own output.
int RunCommand(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    AppWindowOptions window;
    // Ties an option to the words its error message uses and to the string that receives its
    // value. `given` is kept apart from the value, so an option followed by an empty argument
    // still counts as given and is checked.
    struct WindowFlag {
        const char* name;
        const char* needs;
        std::string* value;
        bool given = false;
    };
    WindowFlag replay{"--replay", "a script file", &window.scriptPath};
    WindowFlag shots{"--screenshot-dir", "a folder", &window.screenshotDir};
    WindowFlag frameStats{"--frame-stats", "a file", &window.frameStatsPath};
    // The size and the density are held as text until the loop is over, then parsed once. If an
    // option is repeated, the last value is the one that gets checked and used.
    std::string windowSizeText;
    WindowFlag windowSize{"--window-size", "WIDTHxHEIGHT", &windowSizeText};
    std::string densityText;
    WindowFlag density{"--pixel-density", "a number of pixels per point", &densityText};
    // Options may stand before or after the command: "view a.json --replay s.txt" and "--replay
    // s.txt view a.json" both leave "view" and "a.json" in `args`. The argument after an option is
    // taken as its value whatever it looks like.
    for (size_t i = 0; i < argsIn.size(); ++i) {
        WindowFlag* flag = nullptr;
        for (WindowFlag* f : {&replay, &shots, &frameStats, &windowSize, &density})
            if (argsIn[i] == f->name) flag = f;
        if (flag) {
            if (i + 1 >= argsIn.size()) {
                err << "vexlo: " << flag->name << " needs " << flag->needs << "\n";
                return 2;
            }
            *flag->value = argsIn[++i];
            flag->given = true;
        } else if (argsIn[i] == "--data-dir") {
            if (i + 1 >= argsIn.size()) {
                err << "vexlo: --data-dir needs a folder\n";
                return 2;
            }
            // Set during the scan, so the folder is already in place when the window or a command
            // runs below.
            engine::Storage::SetOverride(argsIn[++i]);
        } else if (argsIn[i].rfind("--data-dir=", 0) == 0) {
            // 11 is the length of "--data-dir=". The window options have no such form:
            // "--replay=x" stays in `args` and ends as an unknown command.
            engine::Storage::SetOverride(argsIn[i].substr(11));
        } else {
            args.push_back(argsIn[i]);
        }
    }
    if (shots.given && !replay.given) {
        err << "vexlo: --screenshot-dir goes with --replay SCRIPT\n";
        return 2;
    }
    if (windowSize.given &&
        !ParseWindowSize(windowSizeText, window.windowWidth, window.windowHeight)) {
        err << "vexlo: --window-size needs WIDTHxHEIGHT in pixels, each 200..8192 (not '"
            << windowSizeText << "')\n";
        return 2;
    }
    if (density.given && !ParsePixelDensity(densityText, window.pixelDensity)) {
        err << "vexlo: --pixel-density needs a number of pixels per point, 1..4 (not '"
            << densityText << "')\n";
        return 2;
    }
    // The commands that open the app window on a plan file.
    const bool viewing = !args.empty() && (args[0] == "view" || args[0] == "edit");
    // Picks one given option for the message to name, in this order. The screenshot folder needs
    // no place in the list, as it has already been refused without a replay.
    const WindowFlag* windowOnly = replay.given       ? &replay
                                   : frameStats.given ? &frameStats
                                   : windowSize.given ? &windowSize
                                   : density.given    ? &density
                                                      : nullptr;
    // "--window-size 800x600 check a.json" is refused here rather than run with the size ignored,
    // and so is a window option beside --help.
    if (windowOnly && !args.empty() && !viewing) {
        err << "vexlo: " << windowOnly->name
            << " runs the app window and takes no command but 'view PLAN.json' or 'edit "
               "PLAN.json' ('"
            << args[0] << "')\n";
        return 2;
    }
    // With no command the window opens without a plan path having been set, which is the start
    // screen.
    if (args.empty()) return RunAppWindow(window, out, err);
    if (viewing) {
        // The options are gone from `args` by now, so exactly the command and one path must
        // remain.
        if (args.size() != 2) {
            err << "vexlo: usage: vexlo " << args[0]
                << " PLAN.json [--replay SCRIPT] [--frame-stats FILE.json]\n";
            return 2;
        }
        window.planPath = args[1];
        window.edit = args[0] == "edit";
        return RunAppWindow(window, out, err);
    }
    const std::string& cmd = args[0];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        out << kUsage;
        return 0;
    }
    if (cmd == "--version") {
        out << "vexlo " << VEXLO_VERSION << "\n";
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
    // Hands over what follows the command's name. Options such as -o are left for the command to
    // read, while the window options and the data folder have already been removed.
    if (cmd == "render") return RenderPlan({args.begin() + 1, args.end()}, out, err);
    if (cmd == "export") return ExportPlan({args.begin() + 1, args.end()}, out, err);
    // Reached by misspelt commands and by unknown options alike, since the scan above keeps
    // whatever it does not recognise as an argument.
    err << "vexlo: unknown command '" << cmd << "'; run 'vexlo --help' for the list.\n";
    return 2;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Cleared so that an error number left from before the run is not given as the cause of a
    // failed write. If it is still 0 at the end, the message leaves the cause out.
    errno = 0;
    const int status = RunCommand(args, out, err);
    // A full disk or a closed pipe must not pass for a complete answer.
    out.flush();
    // A stream keeps its failed state, so this catches a write that failed early in the command as
    // well as the flush just made. It replaces the command's status, even a success.
    if (!out) {
        err << "vexlo: cannot write to standard output"
            << (errno ? std::string(": ") + std::strerror(errno) : std::string())
            << "; what was written is incomplete\n";
        return 1;
    }
    return status;
}

}  // namespace Tovrin
