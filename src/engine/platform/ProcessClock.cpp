#include "engine/platform/ProcessClock.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;
// The earliest moment the program itself can see.
const Clock::time_point kLoaded = Clock::now();

double SecondsSinceLoaded() {
    return std::chrono::duration<double>(Clock::now() - kLoaded).count();
}

#if defined(__linux__)
// From the start time the kernel keeps for the process (clock ticks since boot); negative when it
// cannot be read.
double SecondsSinceKernelStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program name in parentheses may hold spaces; the fields are counted after it.
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The start time is field 22; the first after the name is field 3.
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return -1.0;
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    double started = 0.0;
    try {
        started = static_cast<double>(std::stoull(field)) / static_cast<double>(ticksPerSecond);
    } catch (const std::exception&) {
        return -1.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}
#endif

}  // namespace

double ProcessClock::SecondsSinceStart() {
    const double loaded = SecondsSinceLoaded();
#if defined(__linux__)
    // A kernel figure below the program's own cannot be right (another clock, a time namespace).
    const double kernel = SecondsSinceKernelStart();
    if (kernel >= loaded) return kernel;
#endif
    return loaded;
}

}  // namespace engine
