/*
 * Picks the data folder from the override or the environment, afresh on each call, so a later
 * change takes effect at once.
 */
#include "engine/platform/Storage.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace engine {

namespace {
std::optional<std::string> overrideDir;

std::string Resolve() {
    if (overrideDir) return *overrideDir;
    if (const char* d = std::getenv("VEXLO_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vexlo";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/vexlo";
}
}  // namespace

std::string Storage::PersistentDataPath() {
    std::string dir = Resolve();
    std::error_code ec;
    // Creates missing parents too; with the error code a failure does not throw, and the path is
    // returned regardless.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void Storage::SetOverride(const std::string& dir) {
    overrideDir = dir;
}
void Storage::ClearOverride() {
    overrideDir.reset();
}

}  // namespace engine
