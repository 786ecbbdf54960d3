#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Programs we did not write that check exported files. scripts/setup-export installs them: the
// Debian packages system-wide, the npm ones under the tools folder.
namespace export_tools {

// VEXLO_TOOLS_DIR, else $XDG_CACHE_HOME/vexlo/tools, else ~/.cache/vexlo/tools.
inline std::filesystem::path ToolsDir() {
    if (const char* dir = std::getenv("VEXLO_TOOLS_DIR"); dir && *dir) return dir;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return std::filesystem::path(cache) / "vexlo" / "tools";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "/tmp") / ".cache" / "vexlo" / "tools";
}

inline bool OnPath(const std::string& program) {
    const std::string cmd = "command -v " + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Single quotes for the shell; paths here come from the tests themselves.
inline std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs a shell command and keeps its standard output (standard error joins it).
inline ToolRun RunCommand(const std::string& cmd) {
    ToolRun r;
    FILE* pipe = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace export_tools
