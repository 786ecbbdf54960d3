#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A test-only stop inside a file writer, so that a crash test can kill the process at a chosen
// point of a save. Set through the environment of a build with VEXLO_TEST_HOOKS:
// VEXLO_TEST_PAUSE_PATH (the target file), VEXLO_TEST_PAUSE_AT (a byte count, or "rename" for
// after the flush and before the rename) and VEXLO_TEST_PAUSE_MARK (a file that receives the
// process id once the writer stopped). Other builds compile it to nothing.
class WritePause {
  public:
    // The pause for a write of `path`; an inactive one when none is set for it.
    static WritePause For(const std::string& path);

    // How many bytes may be written next, from `done` of `total`, before the writer must stop.
    std::size_t Allowed(std::size_t done, std::size_t total) const;
    // Stops here when the byte count is reached (`done`) or, for "rename", at the rename.
    void At(std::size_t done) const;
    void AtRename() const;

  private:
    void Stop() const;

    bool active_ = false;
    bool atRename_ = false;
    std::size_t at_ = 0;
    std::string mark_;
};

}  // namespace engine
