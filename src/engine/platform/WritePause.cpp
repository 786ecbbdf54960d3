/*
 * Ends a file write's chunk exactly at a chosen byte, or holds it before the rename, by putting
 * the calling thread to sleep. Allowed sizes the next chunk, and At then compares the count for
 * equality.
 */
#include "engine/platform/WritePause.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace engine {

WritePause WritePause::For([[maybe_unused]] const std::string& path) {
    WritePause pause;
#ifdef VEXLO_TEST_HOOKS
    const char* target = std::getenv("VEXLO_TEST_PAUSE_PATH");
    const char* at = std::getenv("VEXLO_TEST_PAUSE_AT");
    const char* mark = std::getenv("VEXLO_TEST_PAUSE_MARK");
    // All three variables must be set and the path must match as text; otherwise the pause stays
    // inactive.
    if (!target || !at || !mark || path != target) return pause;
    pause.active_ = true;
    pause.mark_ = mark;
    pause.atRename_ = std::string(at) == "rename";
    if (!pause.atRename_) pause.at_ = std::strtoull(at, nullptr, 10);
#endif
    return pause;
}

// With a stop at 100 of 250 bytes, this gives 100 at 0 and then 150 at 100. Without the cap a
// chunk could step over the count and At would miss it.
std::size_t WritePause::Allowed(std::size_t done, std::size_t total) const {
    if (!active_ || atRename_ || done >= at_) return total - done;
    return std::min(total - done, at_ - done);
}

void WritePause::At(std::size_t done) const {
    if (active_ && !atRename_ && done == at_) Stop();
}

void WritePause::AtRename() const {
    if (active_ && atRename_) Stop();
}

void WritePause::Stop() const {
    std::ofstream(mark_) << ::getpid() << "\n";
    // Long enough for any test to kill the process; a test that does not just waits it out.
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

}  // namespace engine
